// The host of no window system, until one installs itself.
#include "gdi/drawing_host.h"

namespace {

// The screen the default window is laid out for.
constexpr SIZE DefaultScreen{1280, 1024};

class NoWindowSystem final : public DrawingHost {
  public:
    bool IsLiveWindow(HWND) const override { return false; }
    Surface* WindowSurface(HWND) override { return nullptr; }
    POINT WindowSurfaceOrigin(HWND) const override { return {}; }
    PixelRect WindowSurfaceClip(HWND) const override { return {}; }
    void WindowSurfaceChanged(HWND, const PixelRect&) override {}
    SIZE ScreenSize() const override { return DefaultScreen; }
    // The character sets the layer's glyph faces write.
    bool FontShows(BYTE charSet) const override {
        return charSet == ANSI_CHARSET || charSet == DEFAULT_CHARSET || charSet == SHIFTJIS_CHARSET;
    }
    // No printer contexts are made without a window system.
    int PrinterDeviceCaps(int) const override { return 0; }
    void AbandonPrintJob(DcObject&) override {}
};

NoWindowSystem noWindowSystem;
DrawingHost* installed = &noWindowSystem;

} // namespace

DrawingHost& Host() {
    return *installed;
}

void InstallDrawingHost(DrawingHost& host) {
    installed = &host;
}
