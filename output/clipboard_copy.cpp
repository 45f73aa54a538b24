// Edit > Copy: the graph area as the screen shows it, as a bitmap on the clipboard.
#include <memory>

#include "app/shell_state.h"
#include "output/ddb_classes.h"
#include "output/output_messages.h"
#include "output/screen_check.h"
#include "output/small_commands.h"

namespace {

// True when the clipboard took the picture and so owns it.
bool PutOnClipboard(const TDDBClipboard& clipboard, HBITMAP picture) {
    if (!OpenClipboard(clipboard.ownerWindow)) return false;
    EmptyClipboard();
    const bool taken = SetClipboardData(CF_BITMAP, picture) != nullptr;
    CloseClipboard();
    return taken;
}

void CopyPicture(HWND mainWindow, const TDDBClipboard& clipboard, TZoomBitmap& picture) {
    if (!picture.CreateBitmap()) return ShowBitmapMemoryFailure(mainWindow);
    picture.CaptureAndDetach(mainWindow);
    if (PutOnClipboard(clipboard, picture.detachedBitmap)) return;
    DeleteObject(picture.detachedBitmap);
    MessageBox(mainWindow, "The clipboard cannot be opened.", "Error", MB_OK | MB_ICONHAND);
}

} // namespace

void CopyToClipboard(HWND mainWindow) {
    CheckWindowInsideScreen(mainWindow);
    if (outsideScreen == 1) {
        outsideScreen = 0;
        return;
    }
    if (ShellState.repaintHold == 0) ShellState.repaintHold = 1;
    {
        const auto clipboard = std::make_unique<TDDBClipboard>(mainWindow);
        const auto picture = std::make_unique<TZoomBitmap>(mainWindow);
        // A minimised window has no graph area to copy.
        if (picture->width > 0 && picture->height > 0)
            CopyPicture(mainWindow, *clipboard, *picture);
    }
    ShellState.repaintHold = 0;
}
