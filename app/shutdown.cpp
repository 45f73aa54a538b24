#include "app/shutdown.h"

#include "graph/graph_snapshot.h"
#include "state/shell_state.h"

namespace {

// Exit followed by the window's destruction runs this twice; the pictures go only once.
bool picturesReleased = false;

} // namespace

void ShutDown(HWND mainWindow) {
    if (!picturesReleased) {
        if (ShellState.graphShown == 0) {
            ReleaseSplash();
        } else {
            ReleaseGraphSnapshot(mainWindow);
        }
        picturesReleased = true;
    }
    PostQuitMessage(0);
}
