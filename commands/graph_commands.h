// The two graph commands and their parameter dialogs.
#pragma once

#include "platform/platform.h"

void CtfGCommand(HWND mainWindow);
BOOL CtfGDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void CtfDfCommand(HWND mainWindow);
BOOL CtfDfDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
