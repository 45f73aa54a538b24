/*
 * Keeps the language setting that the hover captions read for their font, character set and height
 * on the bar. DetectLanguage sets it while the main window is being created, and the selection
 * dialog can change it later.
 */
#include "app/language.h"

#include "graph/messages.h"
#include "resources/command_ids.h"
#include "state/shell_state.h"
#include "state/variant.h"

WindowsLanguage windowsLanguage = WindowsLanguage::English;

namespace {

int ButtonOf(WindowsLanguage language) {
    return language == WindowsLanguage::Japanese ? JapaneseRadioId : EnglishRadioId;
}

// A click takes effect at once, so closing the dialog with its close box keeps it.
void Choose(HWND dialog, WindowsLanguage language) {
    windowsLanguage = language;
    // Checking one button of the range clears the other.
    CheckRadioButton(dialog, EnglishRadioId, JapaneseRadioId, ButtonOf(language));
}

void Accept(HWND dialog) {
    // With neither button checked the setting stays as it was.
    if (IsDlgButtonChecked(dialog, EnglishRadioId)) windowsLanguage = WindowsLanguage::English;
    if (IsDlgButtonChecked(dialog, JapaneseRadioId)) windowsLanguage = WindowsLanguage::Japanese;
    EndDialog(dialog, 1);
}

void OnCommand(HWND dialog, WORD id) {
    switch (id) {
    case EnglishRadioId: Choose(dialog, WindowsLanguage::English); break;
    case JapaneseRadioId: Choose(dialog, WindowsLanguage::Japanese); break;
    case IDOK: Accept(dialog); break;
    default: break;
    }
}

} // namespace

void DetectLanguage(HWND) {
    windowsLanguage = VariantDetectLanguage();
}

void SelectLanguage(HWND mainWindow) {
    // The dialog ends with 1 from OK and 0 from its close box; both are ignored here, and -1 means
    // that it could not be shown.
    if (DialogBox(ShellState.instance, "LANGSELECT_DLG", mainWindow, LanguageDialogProc) == -1)
        ShowDialogFailure();
}

BOOL LanguageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        CheckRadioButton(dialog, EnglishRadioId, JapaneseRadioId, ButtonOf(windowsLanguage));
        // TRUE lets the system set the initial keyboard focus.
        return TRUE;
    case WM_COMMAND: OnCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
    }
}
