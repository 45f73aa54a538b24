/*
 * Answers a size change in two steps: a graph under a repaint hold is drawn again at once, then
 * the icon bar is stretched to the new client width at its present height.
 */
#include "app/icon_bar_layout.h"

#include "graph/graph_snapshot.h"
#include "state/shell_state.h"
#include "zoom/markers.h"

void LayoutIconBar(HWND mainWindow) {
    UpdateClientSize(mainWindow);
    // MainWindowProc sets the hold on WM_MENUSELECT. Clearing it here lets the next WM_PAINT draw
    // instead of being passed over.
    if (ShellState.graphShown == 1 && ShellState.repaintHold == 1) {
        RestoreGraphSnapshot();
        RedrawMarkers(mainWindow);
        ShellState.repaintHold = 0;
    }
    // The first sizes arrive while the main window is being created, before the icon bar.
    if (IsIconic(mainWindow) || !ShellState.iconBarWindow) return;
    ShellState.borderWidth = GetSystemMetrics(SM_CXBORDER);
    RECT bar;
    GetWindowRect(ShellState.iconBarWindow, &bar);
    ShellState.iconBarHeight = bar.bottom - bar.top;
    HDWP batch = BeginDeferWindowPos(1);
    // With a client width of 800 and a border of 1 the bar becomes 802 wide.
    batch = DeferWindowPos(batch, ShellState.iconBarWindow, nullptr, 0, 0,
                           ShellState.clientWidth + 2 * ShellState.borderWidth,
                           ShellState.iconBarHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    EndDeferWindowPos(batch);
}
