// Placeholders until the graph and settings commands land; removed by then.
#include "commands/graph_commands.h"
#include "commands/mode_commands.h"

void CtfGCommand(HWND) {}
BOOL CtfGDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
void CtfDfCommand(HWND) {}
BOOL CtfDfDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
void DisplayModeCommand(HWND) {}
BOOL DisplayModeDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
void ZoomModeCommand(HWND) {}
BOOL ZoomModeDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
