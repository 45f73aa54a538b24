/*
 * Starts the program and runs its message loop. StartProgram registers the main class, creates and
 * shows the window, then adds the icon bar and prepares the print settings; the order matters
 * because the bar needs its parent and the print dialog its owner. Sizes and handles go into
 * ShellState, where the message handlers find them. RunMessageLoop then dispatches messages until
 * the quit message.
 */
#include "app/program.h"

#include "app/icon_bar.h"
#include "output/printing.h"
#include "state/shell_state.h"

namespace {

constexpr const char* MainClassName = "Contrast Transfer Function";
constexpr const char* IconBarClassName = "IconBarWindow";

// A stock object belongs to the system and need not be deleted.
HBRUSH WhiteBrush() {
    return reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

bool RegisterMainClass(HINSTANCE instance) {
    WNDCLASS windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIcon(instance, "ICON_1");
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = WhiteBrush();
    windowClass.lpszMenuName = "IMENU_1";
    windowClass.lpszClassName = MainClassName;
    return RegisterClass(&windowClass) != FALSE;
}

bool RegisterIconBarClass(HINSTANCE instance) {
    WNDCLASS windowClass;
    windowClass.style = CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = IconBarProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = WhiteBrush();
    windowClass.lpszClassName = IconBarClassName;
    return RegisterClass(&windowClass) != FALSE;
}

// Leaves a margin of a twentieth of the screen on each side, with fractions cut off: 1024 by 768
// gives position 51, 38 and size 921 by 691.
void PlaceMainWindow() {
    ShellState.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    ShellState.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    ShellState.windowX = static_cast<int>(ShellState.screenWidth * 0.05);
    ShellState.windowY = static_cast<int>(ShellState.screenHeight * 0.05);
    ShellState.windowWidth = static_cast<int>(ShellState.screenWidth * 0.9);
    ShellState.windowHeight = static_cast<int>(ShellState.screenHeight * 0.9);
}

void CreateIconBar(HWND mainWindow) {
    // The bar's WM_CREATE runs inside this call, so its buttons exist before the bar gets its size
    // below.
    HWND bar = CreateWindow(IconBarClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, mainWindow,
                            nullptr, ShellState.instance, nullptr);
    // Until this is set, LayoutIconBar leaves the bar alone.
    ShellState.iconBarWindow = bar;
    SetWindowPos(bar, nullptr, 0, 0, ShellState.iconBarWidth, ShellState.iconBarHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(bar, SW_SHOW);
    UpdateWindow(bar);
}

void PreparePrintSetup(HWND mainWindow) {
    printSetup = PRINTDLG{};
    printSetup.lStructSize = 66;
    // PD_RETURNDC asks the print dialog for a device context of the chosen printer.
    printSetup.Flags = PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC | PD_SHOWHELP;
    printSetup.hwndOwner = mainWindow;
}

} // namespace

HWND StartProgram(HINSTANCE instance, int showCommand) {
    // Set first because handlers that run during window creation may already need ShellState.
    ShellState.instance = instance;
    if (!RegisterMainClass(instance)) return nullptr;
    PlaceMainWindow();
    HWND mainWindow = CreateWindowEx(0, MainClassName, MainClassName, WS_OVERLAPPEDWINDOW,
                                     ShellState.windowX, ShellState.windowY, ShellState.windowWidth,
                                     ShellState.windowHeight, nullptr, nullptr, instance, nullptr);
    if (!mainWindow) return nullptr;
    ShellState.mainWindow = mainWindow;
    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);
    const bool iconBarRegistered = RegisterIconBarClass(instance);
    // With metrics of 18, 4 and 1 the height is 18 + 3 * 4 - 1 = 29.
    ShellState.iconBarHeight = GetSystemMetrics(SM_CYSIZE) + 3 * GetSystemMetrics(SM_CYFRAME) -
                               GetSystemMetrics(SM_CYBORDER);
    ShellState.iconBarWidth = GetSystemMetrics(SM_CXSCREEN);
    // Failing to register the bar's class does not stop the start; the program then runs without a
    // bar.
    if (iconBarRegistered) CreateIconBar(mainWindow);
    PreparePrintSetup(mainWindow);
    return mainWindow;
}

int RunMessageLoop() {
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    // The quit message carries the exit code in wParam.
    return static_cast<int>(message.wParam);
}
