// The strip of bitmap buttons over the graph area and its hover captions.
#pragma once

#include "platform/platform.h"

LRESULT IconBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ShowButtonCaption(HWND mainWindow);
// Enables the Save As, Print and Copy buttons once a graph is shown.
void EnableGraphButtons();
