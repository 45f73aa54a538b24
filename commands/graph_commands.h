// The two graph commands and their parameter dialogs.
#pragma once

#include "platform/platform.h"

void CtfGCommand(HWND mainWindow);
// What the command refuses of accepted dialog values before it computes anything: the stop
// message's text, or nullptr when the values give a graph.
const char* InverseFrequencyInputRefusal();
const char* DefocusInputRefusal();
BOOL CtfGDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void CtfDfCommand(HWND mainWindow);
BOOL CtfDfDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
