// The window system as the drawing layer's host: the windows' surfaces, the screen, the
// installed fonts and the run's printer. It installs itself before the program starts.
#include <QFontDatabase>
#include <QStringList>

#include "gdi/drawing_host.h"
#include "platform/printer.h"
#include "platform/surface_access.h"
#include "platform/win_user.h"

namespace {

QFontDatabase::WritingSystem WritingSystemOf(BYTE charSet) {
    switch (charSet) {
    case SHIFTJIS_CHARSET: return QFontDatabase::Japanese;
    case HANGUL_CHARSET: return QFontDatabase::Korean;
    case GB2312_CHARSET: return QFontDatabase::SimplifiedChinese;
    case CHINESEBIG5_CHARSET: return QFontDatabase::TraditionalChinese;
    case GREEK_CHARSET: return QFontDatabase::Greek;
    case VIETNAMESE_CHARSET: return QFontDatabase::Vietnamese;
    case HEBREW_CHARSET: return QFontDatabase::Hebrew;
    case ARABIC_CHARSET: return QFontDatabase::Arabic;
    case RUSSIAN_CHARSET: return QFontDatabase::Cyrillic;
    case THAI_CHARSET: return QFontDatabase::Thai;
    case SYMBOL_CHARSET: return QFontDatabase::Any;
    default: return QFontDatabase::Latin;
    }
}

class WindowSystemHost final : public DrawingHost {
  public:
    WindowSystemHost() { InstallDrawingHost(*this); }
    bool IsLiveWindow(HWND window) const override { return IsWindow(window); }
    Surface* WindowSurface(HWND window) override { return ::WindowSurface(window); }
    POINT WindowSurfaceOrigin(HWND window) const override { return ::WindowSurfaceOrigin(window); }
    PixelRect WindowSurfaceClip(HWND window) const override { return ::WindowSurfaceClip(window); }
    void WindowSurfaceChanged(HWND window, const PixelRect& surfaceArea) override {
        ::WindowSurfaceChanged(window, surfaceArea);
    }
    SIZE ScreenSize() const override {
        return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    // The installed fonts decide which character sets the program has, though it writes
    // in glyph faces of its own.
    bool FontShows(BYTE charSet) const override {
        return !QFontDatabase::families(WritingSystemOf(charSet)).isEmpty();
    }
    int PrinterDeviceCaps(int index) const override {
        return ::PrinterDeviceCaps(RunPrinter(), index);
    }
    void AbandonPrintJob(DcObject& dc) override { ::AbandonPrintJob(dc); }
};

WindowSystemHost host;

} // namespace
