// Tools > Image Capture and Tools > Bitmap Viewer: the companion programs, started and
// left to themselves.
#include "output/small_commands.h"
#include "state/variant.h"

namespace {

constexpr int kImageCapture = 0;
constexpr int kBitmapViewer = 1;

void StartCompanion(HWND mainWindow, int companion) {
    if (VariantStartCompanion(companion)) return;
    MessageBox(mainWindow, VariantCompanionFailureText(companion), "Error", MB_OK | MB_ICONHAND);
}

} // namespace

void StartImageCapture(HWND mainWindow) {
    StartCompanion(mainWindow, kImageCapture);
}

void StartBitmapViewer(HWND mainWindow) {
    StartCompanion(mainWindow, kBitmapViewer);
}
