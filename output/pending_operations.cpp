// Placeholders until the image output commands land; removed by then.
#include "output/graph_snapshot.h"
#include "output/printing.h"
#include "output/save_as.h"
#include "output/small_commands.h"

// The variables that printing.h declares extern need exactly one definition in a program, so these
// cannot be linked together with those in print_zoom.cpp and printing.cpp.
PRINTDLG printSetup;
int printZoom = 100;
int printZoomPosition = 100;
int printZoomAtOpen = 100;
void PrinterSetup() {}
void SetPrintZoom(HWND) {}
// FALSE tells the dialog manager that the message was not handled here.
BOOL PrintZoomProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
void PrintGraph(HWND) {}
void SaveAsBitmap(HWND) {}
int WriteBmpFile(HWND, const char*) { return 0; }
void CopyToClipboard(HWND) {}
void StartImageCapture(HWND) {}
void StartBitmapViewer(HWND) {}
void ShowAbout(HWND) {}
void ShowHowToUse(HWND) {}
void ShowVersion(HWND) {}
