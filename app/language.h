// Whether the system in use is Japanese: it chooses the hover captions' font.
#pragma once

#include "platform/platform.h"
#include "state/windows_language.h"

extern WindowsLanguage windowsLanguage;

void DetectLanguage(HWND mainWindow);
void SelectLanguage(HWND mainWindow);
BOOL LanguageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
