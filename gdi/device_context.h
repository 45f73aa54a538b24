// Inside the layer: what a drawing context holds and where it draws.
#pragma once

#include <memory>

#include "gdi/gdi_objects.h"
#include "paint/surface.h"

// The open page of a print job, which the window system draws.
class PrintPage {
  public:
    virtual ~PrintPage() = default;
    virtual void Fill(const PixelRect& area, Pixel colour) = 0;
    // The part `from` of the picture on `target`, scaled without smoothing and kept
    // lossless.
    virtual void DrawPicture(const PixelRect& target, const Surface& picture,
                             const PixelRect& from) = 0;
};

enum class DcKind { Window, Screen, Memory, Printer };

struct DcObject {
    DcKind kind = DcKind::Memory;
    HWND window = nullptr;          // window contexts
    std::unique_ptr<PrintPage> job; // the document being printed, from StartDoc to EndDoc
    bool pageOpen = false;
    int pagesEnded = 0;

    Pen* pen = nullptr;
    Brush* brush = nullptr;
    Font* font = nullptr;
    Bitmap* bitmap = nullptr; // memory contexts
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF backgroundColour = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
    int mapMode = MM_TEXT;
    POINT position{};
    int patternPhase = 0; // where a dashed or dotted line goes on with the next LineTo
};

HDC NewDc(DcKind kind, HWND window = nullptr);
// Null for handles that are not live contexts.
DcObject* LiveDc(HDC dc);
void FreeDc(DcObject* dc);

// What the desktop shows behind the program's windows: only ever a blank picture.
Surface& ScreenSurface();
// The surface a context reads from and where its logical origin lies on it; null for a
// printer or a dead window.
const Surface* ReadableSurface(const DcObject& dc, POINT* origin);
