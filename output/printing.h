// Printer setup, the print zoom-out factor and printing the graph.
#pragma once

#include "platform/platform.h"

extern PRINTDLG printSetup;
extern int printZoom;
extern int printZoomPosition;
extern int printZoomAtOpen;

void PrinterSetup();
void SetPrintZoom(HWND mainWindow);
BOOL PrintZoomProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void PrintGraph(HWND mainWindow);
