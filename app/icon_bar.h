// The strip of bitmap buttons over the graph area and its hover captions.
#pragma once

#include "platform/platform.h"

// The caption last drawn over the icon bar; empty at start.
extern char hoverCaption[16];

LRESULT IconBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ShowButtonCaption(HWND mainWindow);
// Enables the Save As, Print and Copy buttons once a graph is shown.
void EnableGraphButtons();
