// Placeholders until the icon bar and the language setting land; removed by then.
#include "app/icon_bar.h"
#include "app/language.h"
#include "app/shell_state.h"

WindowsLanguage windowsLanguage = WindowsLanguage::English;
void DetectLanguage(HWND) {}
void SelectLanguage(HWND) {}
BOOL LanguageDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
LRESULT IconBarProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }
void ShowButtonCaption(HWND) {}
void EnableGraphButtons() {}
void ReleaseSplash() {}
