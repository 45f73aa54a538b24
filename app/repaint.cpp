/*
 * Redraws the window's contents after a paint or move: the graph snapshot with its markers once a
 * graph is shown, the splash picture before that. The client size is refreshed first, since
 * DrawSplash centres by it.
 */
#include "app/repaint.h"

#include "app/icon_bar.h"
#include "app/splash.h"
#include "graph/graph_snapshot.h"
#include "state/shell_state.h"
#include "zoom/markers.h"

namespace {

void PaintGraph(HWND mainWindow) {
    if (ShellState.repaintHold == 1) {
        // Neither begun nor ended: the region stays invalid and the next request repaints.
        ShellState.repaintHold = 0;
        return;
    }
    PAINTSTRUCT paint;
    BeginPaint(mainWindow, &paint);
    RestoreGraphSnapshot();
    EndPaint(mainWindow, &paint);
    RedrawMarkers(mainWindow);
}

void PaintSplash(HWND mainWindow) {
    PAINTSTRUCT paint;
    // DrawSplash uses its own device context; this pair marks the region as painted, without which
    // WM_PAINT would keep coming.
    BeginPaint(mainWindow, &paint);
    DrawSplash();
    EndPaint(mainWindow, &paint);
}

} // namespace

void PaintGraphArea(HWND mainWindow) {
    UpdateClientSize(mainWindow);
    if (ShellState.graphShown == 1) {
        PaintGraph(mainWindow);
        // Runs even when the hold made PaintGraph return early.
        EnableGraphButtons();
    } else {
        PaintSplash(mainWindow);
    }
}

void RedrawOnMove(HWND mainWindow) {
    UpdateClientSize(mainWindow);
    if (ShellState.graphShown == 1) {
        RestoreGraphSnapshot();
        RedrawMarkers(mainWindow);
    } else {
        DrawSplash();
    }
}
