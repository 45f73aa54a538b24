// Test automation hooks of the layer. All of them are inert until a test installs them;
// the programs never call them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gdi/gdi_calls.h"
#include "gdi/win_types.h"

// Deliver every pending posted message, input event and WM_PAINT until the queue is idle.
void AutomationProcessEvents();

// --- Modal dialogs --------------------------------------------------------------------
// Each modal dialog, once shown, runs the next queued script (first in, first out) inside
// its own loop. A dialog with no script left waits for real input.
using DialogScript = std::function<void(HWND dialog)>;
void AutomationQueueDialogScript(DialogScript script);
int AutomationPendingDialogScripts();
// Actions for scripts; each sends real key or mouse events to the control and processes
// the resulting notifications before it returns.
void AutomationFocusControl(HWND dialog, int id);
// Focus the control, then type after the text it holds.
void AutomationTypeText(HWND dialog, int id, const std::string& text);
void AutomationSelectAllAndType(HWND dialog, int id, const std::string& text);
void AutomationPressBackspace(HWND dialog, int id, int count);
void AutomationClickControl(HWND dialog, int id);
void AutomationPressEnter(HWND dialog);
void AutomationPressEscape(HWND dialog);
void AutomationPressCloseBox(HWND dialog);
void AutomationScroll(HWND dialog, int id, WORD code, int thumbPosition = 0);
void AutomationSelectComboItem(HWND dialog, int id, const std::string& item);
std::string AutomationControlText(HWND dialog, int id);
std::vector<std::string> AutomationComboItems(HWND dialog, int id);
bool AutomationControlChecked(HWND dialog, int id);
int AutomationScrollPosition(HWND dialog, int id);
HWND AutomationFocusedControl(HWND dialog);
// The top-level Qt-side shown state of a dialog (false once EndDialog ran).
bool AutomationDialogVisible(HWND dialog);
std::string AutomationDialogCaption(HWND dialog);

// --- Message boxes --------------------------------------------------------------------
struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string title;
    UINT flags;
};
// Once installed, message boxes are not shown: each is logged and answered by the
// answerer (IDOK when it is empty).
void AutomationAnswerMessageBoxes(std::function<int(const MessageBoxRecord&)> answerer = {});
const std::vector<MessageBoxRecord>& AutomationMessageBoxLog();
void AutomationClearMessageBoxLog();

// --- Common dialogs -------------------------------------------------------------------
// From now on save dialogs return this path (as if typed: the default extension is added
// when the name has none), or are cancelled, or fail with the error code. Every request is
// logged, answered or not.
void AutomationAnswerSaveDialog(const std::string& path);
void AutomationCancelSaveDialog();
void AutomationFailSaveDialog(DWORD errorCode);
struct SaveDialogRecord {
    std::string filter; // pairs joined with '|'
    std::string title;
    std::string defaultExtension;
    DWORD flags;
    std::string proposedName;
};
const std::vector<SaveDialogRecord>& AutomationSaveDialogLog();

// From now on print dialogs answer with a PDF printer of this page (printable area in mm)
// and resolution, writing to pdfPath, or are cancelled. The count includes every dialog.
void AutomationAnswerPrintDialog(const std::string& pdfPath, double pageWidthMm,
                                 double pageHeightMm, int dotsPerInch);
// From now on print dialogs answer with the named queue of the print system.
void AutomationAnswerPrintDialogWithQueue(const std::string& queue);
void AutomationCancelPrintDialog();
int AutomationPrintDialogCount();

// --- Input, windows and the screen ----------------------------------------------------
// Move the (virtual) cursor to a client position and deliver WM_SETCURSOR and WM_MOUSEMOVE
// as real input would, to the window under the point (a layer child or the top-level).
void AutomationMouseMove(HWND topLevel, int x, int y);
void AutomationMouseClick(HWND topLevel, int x, int y, bool rightButton = false);
void AutomationMouseDown(HWND topLevel, int x, int y, bool rightButton = false);
void AutomationMouseUp(HWND topLevel, int x, int y, bool rightButton = false);
// Resize the client area, move the frame, minimise, restore, or expose (as the system does
// when a covering window goes away).
void AutomationResizeClient(HWND topLevel, int width, int height);
void AutomationMoveWindow(HWND topLevel, int x, int y);
void AutomationMinimize(HWND topLevel);
void AutomationRestore(HWND topLevel);
void AutomationExpose(HWND topLevel);
// Pretend the screen has this size (metrics and the window-inside-screen rules use it).
void AutomationSetScreenSize(int width, int height);

// Menus: open the menu bar (WM_INITMENU), highlight an item (WM_MENUSELECT), choose one
// (WM_COMMAND); read an item's state.
void AutomationOpenMenu(HWND topLevel);
void AutomationHighlightMenuItem(HWND topLevel, UINT id);
void AutomationChooseMenuItem(HWND topLevel, UINT id);
bool AutomationMenuItemEnabled(HWND topLevel, UINT id);
std::vector<std::string> AutomationMenuBarTitles(HWND topLevel);

// The window's surface: what the screen shows.
COLORREF AutomationPixel(HWND topLevel, int x, int y);
int AutomationCountPixels(HWND topLevel, COLORREF colour, const RECT& area);
const char* AutomationCurrentCursorName(); // "arrow", "wait" or "other"

// Clipboard: the size of the bitmap on it, (0, 0) when there is none.
SIZE AutomationClipboardBitmapSize();
COLORREF AutomationClipboardPixel(int x, int y);

// Processes started through CreateProcess or WinExec, in order, by the names the program
// gave (for example "grabelo.exe").
const std::vector<std::string>& AutomationStartedProcesses();

// Thread priority as the layer last set it, and how many times it was set.
int AutomationLastThreadPriority();
int AutomationThreadPriorityChanges();
