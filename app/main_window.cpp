/*
 * Routes the main window's messages to the functions that do the work and returns 0 for those it
 * handles. The handlers share ShellState, which tells them whether a graph is shown and whether a
 * repaint is held.
 */
#include "app/command_table.h"
#include "app/icon_bar.h"
#include "app/icon_bar_layout.h"
#include "app/language.h"
#include "app/menu_states.h"
#include "app/program.h"
#include "app/repaint.h"
#include "app/shutdown.h"
#include "app/splash.h"
#include "state/shell_state.h"
#include "zoom/markers.h"

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // ShowSplash shows and updates the window, so sizes and paints can arrive inside
        // WM_CREATE, before the language is set.
        ShowSplash(window);
        DetectLanguage(window);
        break;
    case WM_DESTROY: ShutDown(window); break;
    case WM_MOVE: RedrawOnMove(window); break;
    case WM_SIZE: LayoutIconBar(window); break;
    case WM_PAINT: PaintGraphArea(window); break;
    case WM_SETCURSOR:
        DefWindowProc(window, message, wParam, lParam); // sets the class cursor; result dropped
        ShowButtonCaption(window);
        break;
    case WM_COMMAND: DispatchCommand(window, LOWORD(wParam)); break;
    case WM_INITMENU: UpdateMenuStates(window); break;
    // Held until the next size or graph paint clears it.
    case WM_MENUSELECT: ShellState.repaintHold = 1; break;
    case WM_MOUSEMOVE: TrackCursor(window); break;
    case WM_LBUTTONDOWN: SetLeftMarker(window); break;
    case WM_RBUTTONDOWN: SetRightMarker(window); break;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
    return 0;
}
