/*
 * Holds the shell state record shared by the window code and refreshes its client size.
 */
#include "app/shell_state.h"

#include <cstdlib>

ShellStateRecord ShellState;

void UpdateClientSize(HWND mainWindow) {
    RECT client;
    GetClientRect(mainWindow, &client);
    ShellState.clientWidth = std::abs(client.right - client.left);
    ShellState.clientHeight = std::abs(client.bottom - client.top);
}
