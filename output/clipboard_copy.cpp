// Edit > Copy: the graph area as the screen shows it, as a bitmap on the clipboard.
#include <memory>

#include "output/ddb_classes.h"
#include "output/output_messages.h"
#include "output/screen_check.h"
#include "output/small_commands.h"
#include "state/shell_state.h"

namespace {

// True when the clipboard took the picture and so owns it.
bool PutOnClipboard(const TDDBClipboard& clipboard, HBITMAP picture) {
    if (!OpenClipboard(clipboard.ownerWindow)) return false;
    EmptyClipboard();
    const bool taken = SetClipboardData(CF_BITMAP, picture) != nullptr;
    CloseClipboard();
    return taken;
}

// The picture the clipboard did not take, if any. It is still selected into the
// TZoomBitmap's context, so it can be deleted only once that object is gone.
HBITMAP CopyPicture(HWND mainWindow, const TDDBClipboard& clipboard, TZoomBitmap& picture) {
    if (!picture.CreateBitmap()) {
        ShowBitmapMemoryFailure(mainWindow);
        return nullptr;
    }
    picture.CaptureAndDetach(mainWindow);
    return PutOnClipboard(clipboard, picture.detachedBitmap) ? nullptr : picture.detachedBitmap;
}

} // namespace

void CopyToClipboard(HWND mainWindow) {
    if (!BeginGraphOutput(mainWindow)) return;
    HBITMAP refused = nullptr;
    {
        const auto clipboard = std::make_unique<TDDBClipboard>(mainWindow);
        const auto picture = std::make_unique<TZoomBitmap>(mainWindow);
        // A minimised window has no graph area to copy.
        if (picture->width > 0 && picture->height > 0)
            refused = CopyPicture(mainWindow, *clipboard, *picture);
    }
    if (refused != nullptr) {
        DeleteObject(refused);
        MessageBox(mainWindow, "The clipboard cannot be opened.", "Error", MB_OK | MB_ICONHAND);
    }
    ShellState.repaintHold = 0;
}
