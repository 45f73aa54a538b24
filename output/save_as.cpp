/*
 * Saves the graph area in a fixed order: screen check and repaint hold, capture, file name,
 * writing, release. The capture precedes the dialog, so the file shows the graph as it was when
 * the command began. WriteBmpFile reports its own failures, so its result is not looked at here.
 */
#include "output/save_as.h"

#include <cstdio>

#include "output/dib_capture.h"
#include "output/screen_check.h"
#include "state/shell_state.h"

namespace {

constexpr DWORD kFileNameSize = 512;
// Lives outside the functions because the request keeps a pointer to it after SaveDialogRequest
// has returned.
char fileName[kFileNameSize];

OPENFILENAME SaveDialogRequest(HWND mainWindow) {
    OPENFILENAME request;
    request.hwndOwner = mainWindow;
    // Pairs of description and pattern; the list must end with two nulls, the second being the
    // literal's own.
    request.lpstrFilter = "Bitmaps (*.bmp)\0*.bmp\0";
    request.lpstrFile = fileName;
    request.nMaxFile = kFileNameSize;
    request.lpstrTitle = "Select Bitmap File";
    request.lpstrDefExt = "BMP";
    request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_SHOWHELP | OFN_PATHMUSTEXIST;
    return request;
}

// A cancel says nothing; the capture stays until the next one either way.
void ReportSaveDialogFailure(HWND mainWindow) {
    const DWORD code = CommDlgExtendedError();
    // The code is 0 when the user cancelled or closed the dialog.
    if (code == 0) return;
    char text[64];
    std::snprintf(text, sizeof text, "GetSaveFileName error 0x%lx",
                  static_cast<unsigned long>(code));
    MessageBox(mainWindow, text, "Open Error", MB_OK | MB_ICONHAND);
}

} // namespace

void SaveAsBitmap(HWND mainWindow) {
    if (!BeginGraphOutput(mainWindow)) return;
    if (CaptureGraphDib(mainWindow) == 0) {
        ShellState.repaintHold = 0;
        return;
    }
    // The dialog offers the buffer's content as the first name, so the previous one is cleared.
    fileName[0] = '\0';
    OPENFILENAME request = SaveDialogRequest(mainWindow);
    if (!GetSaveFileName(&request)) {
        ReportSaveDialogFailure(mainWindow);
        return;
    }
    WriteBmpFile(mainWindow, fileName);
    FreeDib();
    ShellState.repaintHold = 0;
}
