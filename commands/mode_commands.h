// The Display Mode and Zoom Mode settings dialogs.
#pragma once

#include "platform/platform.h"

void DisplayModeCommand(HWND mainWindow);
BOOL DisplayModeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void ZoomModeCommand(HWND mainWindow);
BOOL ZoomModeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
