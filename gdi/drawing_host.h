// Inside the layer: what the drawing needs of a window system, which installs itself once.
// Without one (a program that opens no window) no window context exists, the screen is the
// one the default window is laid out for and the fonts are the glyph faces the layer holds.
#pragma once

#include "gdi/win_types.h"
#include "paint/surface.h"

struct DcObject;

class DrawingHost {
  public:
    virtual ~DrawingHost() = default;
    virtual bool IsLiveWindow(HWND window) const = 0;
    // The surface of the window's top-level window; null for a dead window.
    virtual Surface* WindowSurface(HWND window) = 0;
    // Where the window's client area lies on that surface (0, 0 for a top-level window).
    virtual POINT WindowSurfaceOrigin(HWND window) const = 0;
    // The part of the surface a context of this window may draw on.
    virtual PixelRect WindowSurfaceClip(HWND window) const = 0;
    // Asks for the changed part of the surface to reach the screen.
    virtual void WindowSurfaceChanged(HWND window, const PixelRect& surfaceArea) = 0;
    virtual SIZE ScreenSize() const = 0;
    // Whether an installed font can show the character set.
    virtual bool FontShows(BYTE charSet) const = 0;
    // The device of the run's printer, for printer contexts.
    virtual int PrinterDeviceCaps(int index) const = 0;
    // Ends the print job that a printer context leaves unfinished.
    virtual void AbandonPrintJob(DcObject& dc) = 0;
};

// The window system's host; the one of no window system until one is installed.
DrawingHost& Host();
void InstallDrawingHost(DrawingHost& host);
