/*
 * Lets an output command begin only while the whole main window is on the screen. The check
 * reports through outsideScreen, which BeginGraphOutput clears on reading so that the next command
 * starts afresh.
 */
#include "output/screen_check.h"

#include "state/shell_state.h"

int outsideScreen = 0;

void CheckWindowInsideScreen(HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    // Right and bottom are exclusive, so a frame that ends exactly at the screen size is inside.
    const bool inside = frame.left >= 0 && frame.right <= ShellState.screenWidth &&
                        frame.top >= 0 && frame.bottom <= ShellState.screenHeight;
    if (inside) return;
    MessageBox(window, "Set the Window inside the screen!", "Warning", MB_OK | MB_ICONHAND);
    outsideScreen = 1;
}

bool BeginGraphOutput(HWND mainWindow) {
    CheckWindowInsideScreen(mainWindow);
    if (outsideScreen == 1) {
        outsideScreen = 0;
        return false;
    }
    // A hold that is already set keeps its value.
    if (ShellState.repaintHold == 0) ShellState.repaintHold = 1;
    return true;
}
