// Whether the system in use is Japanese: it chooses the hover captions' font.
#pragma once

#include "platform/platform.h"

enum class WindowsLanguage { English = 0, Japanese = 1 };
extern WindowsLanguage windowsLanguage;

// The Japanese system's gothic face, in Shift-JIS.
inline constexpr char JapaneseFaceName[] = "\x82\x6C\x82\x72\x83\x53\x83\x56\x83\x62\x83\x4E";

void DetectLanguage(HWND mainWindow);
void SelectLanguage(HWND mainWindow);
BOOL LanguageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
