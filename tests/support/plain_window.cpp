/*
 * Builds a minimal window and fills in the shell state that drawing code reads, so that code can
 * run without the real main window. The platform must be started first, and the client size is
 * published last, once the window has its final size.
 */
#include "tests/support/plain_window.h"

#include "platform/automation.h"
#include "state/shell_state.h"
#include "tests/support/memory_dc.h"

HWND StartPlainMainWindow(int clientWidth, int clientHeight) {
    StartPlatformForTest();
    AutomationAnswerMessageBoxes();
    AutomationSetScreenSize(1280, 1024);
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "PlainMainWindow";
    RegisterClass(&windowClass);
    HWND window = CreateWindow("PlainMainWindow", "Plain", WS_OVERLAPPEDWINDOW, 0, 0, clientWidth,
                               clientHeight, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    // CreateWindow takes the outer size, frame included, so the client area is set to the exact
    // size here.
    AutomationResizeClient(window, clientWidth, clientHeight);
    AutomationProcessEvents();
    ShellState.mainWindow = window;
    // The same figures as given to AutomationSetScreenSize above; they have to agree.
    ShellState.screenWidth = 1280;
    ShellState.screenHeight = 1024;
    UpdateClientSize(window);
    return window;
}

void DrawOnWindow(HWND window, void (*draw)(HDC)) {
    HDC dc = GetDC(window);
    draw(dc);
    ReleaseDC(window, dc);
}
