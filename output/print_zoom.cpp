// Print Zoom: the zoom-out factor of the printout, typed or scrolled in PRINTZOOM_DLG.
#include <algorithm>

#include "graph/messages.h"
#include "output/printing.h"
#include "resources/command_ids.h"
#include "state/shell_state.h"

// printZoom is the factor being edited and the one PrintGraph reads; it may be out of range while
// the dialog is open. printZoomPosition is the scroll bar's place, and printZoomAtOpen is the
// value that both go back to.
int printZoom = 100;
int printZoomPosition = 100;
int printZoomAtOpen = 100;

namespace {

constexpr int kLeastFactor = 20;
constexpr int kMostFactor = 100;

void MoveScrollBar(HWND dialog) {
    SetScrollPos(GetDlgItem(dialog, ZoomScrollBarId), SB_CTL, printZoomPosition, TRUE);
}

// Setting the field's text makes the edit control send WM_COMMAND, which runs TypePrintZoom before
// this returns. Callers therefore set printZoomPosition first, so that the nested call reads the
// same number and changes nothing.
void ShowPosition(HWND dialog) {
    MoveScrollBar(dialog);
    SetDlgItemInt(dialog, ZoomFactorFieldId, UINT(printZoomPosition), TRUE);
}

void RestoreFactorAtOpen() {
    printZoomPosition = printZoom = printZoomAtOpen;
}

BOOL InitPrintZoomDialog(HWND dialog) {
    // The range must be set before the position, which the scroll bar holds to its current range.
    SetScrollRange(GetDlgItem(dialog, ZoomScrollBarId), SB_CTL, kLeastFactor, kMostFactor, TRUE);
    ShowPosition(dialog);
    // Three characters are enough for the largest factor, 100.
    SendDlgItemMessage(dialog, ZoomFactorFieldId, EM_LIMITTEXT, 3, 0);
    printZoomAtOpen = printZoomPosition;
    printZoom = printZoomPosition;
    return TRUE;
}

// The result may lie outside the range, such as 19 after a step left from 20; ScrollPrintZoom
// clamps it. Other codes, such as the end of a scroll, leave the factor as it is.
int ScrolledFactor(WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case SB_LINELEFT: return printZoom - 1;
    case SB_LINERIGHT: return printZoom + 1;
    case SB_PAGELEFT: return printZoom - 10;
    case SB_PAGERIGHT: return printZoom + 10;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return HIWORD(wParam);
    default: return printZoom;
    }
}

BOOL ScrollPrintZoom(HWND dialog, WPARAM wParam) {
    // Scrolling starts from the bar's place, not from a typed value outside the range. After
    // typing 150 the bar stands at 100, so one step left gives 99; from 150 it would give 149,
    // clamped back to 100.
    printZoom = printZoomPosition;
    printZoom = std::clamp(ScrolledFactor(wParam), kLeastFactor, kMostFactor);
    if (printZoom != printZoomPosition) {
        printZoomPosition = printZoom;
        ShowPosition(dialog);
    }
    return TRUE;
}

// The typed value stays in printZoom as it is, even outside the range; only the scroll
// bar is held to it. OK then refuses such a value.
BOOL TypePrintZoom(HWND dialog) {
    // An empty field or text that is not a number reads as 0, which is below the range.
    printZoom = int(GetDlgItemInt(dialog, ZoomFactorFieldId, nullptr, TRUE));
    if (printZoom != printZoomPosition) {
        printZoomPosition = std::clamp(printZoom, kLeastFactor, kMostFactor);
        // Only the bar moves. Rewriting the field as well would turn the 5 of a half-typed 50 into
        // 20.
        MoveScrollBar(dialog);
    }
    return TRUE;
}

// The factor is not tested here; SetPrintZoom does that once the dialog has closed.
BOOL AcceptPrintZoom(HWND dialog) {
    EndDialog(dialog, IDOK);
    return TRUE;
}

BOOL CancelPrintZoom(HWND dialog) {
    RestoreFactorAtOpen();
    EndDialog(dialog, IDCANCEL);
    return TRUE;
}

// Closing counts as a cancel; the controls are set back too if the factor had changed.
BOOL ClosePrintZoomDialog(HWND dialog) {
    if (printZoom != printZoomAtOpen) {
        RestoreFactorAtOpen();
        ShowPosition(dialog);
    }
    EndDialog(dialog, IDCANCEL);
    return TRUE;
}

// The notification code in the high word is not looked at, so each notice from the factor field
// reads it again.
BOOL PrintZoomCommand(HWND dialog, WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case ZoomFactorFieldId: return TypePrintZoom(dialog);
    case ZoomOkButtonId: return AcceptPrintZoom(dialog);
    case ZoomCancelButtonId: return CancelPrintZoom(dialog);
    default: return TRUE;
    }
}

} // namespace

BOOL PrintZoomProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return InitPrintZoomDialog(dialog);
    case WM_HSCROLL: return ScrollPrintZoom(dialog, wParam);
    case WM_COMMAND: return PrintZoomCommand(dialog, wParam);
    case WM_CLOSE: return ClosePrintZoomDialog(dialog);
    default: return FALSE;
    }
}

void SetPrintZoom(HWND mainWindow) {
    // DialogBox returns only after EndDialog, so the factor below is final; -1 means that the
    // dialog could not be opened.
    if (DialogBox(ShellState.instance, "PRINTZOOM_DLG", mainWindow, PrintZoomProc) == -1)
        ShowDialogFailure();
    // A cancelled dialog has already put the old factor back, so in practice this catches a value
    // accepted with OK.
    if (printZoom >= kLeastFactor && printZoom <= kMostFactor) return;
    RestoreFactorAtOpen();
    MessageBox(mainWindow,
               "Zoom out factor was out of the limits\nso that the previous value has been set.",
               "Warning", MB_OK | MB_ICONHAND);
}
