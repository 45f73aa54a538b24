// Inside the layer: one drawing step on a context's target. Pixels go straight into the
// surface of a window, memory or screen context, or onto the open page of a print job; a
// window hears about the part that changed when the step ends.
#pragma once

#include "gdi/device_context.h"
#include "paint/surface.h"

class Canvas {
  public:
    explicit Canvas(DcObject& dc);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool valid() const { return surface_ || page_; }
    bool onWindow() const { return window_ != nullptr; }
    // Logical coordinates; pixels outside the clip are left alone (plot says false).
    bool plot(int x, int y, Pixel colour);
    void fill(const PixelRect& area, Pixel colour);
    // A run of pixels along a row, from a logical point rightwards; surface targets only.
    void span(int x, int y, const Pixel* colours, int count);
    // The surface target, or null on a page, for callers that need the pixels.
    Surface* surface() const { return surface_; }
    // The page of a print job, or null on a surface.
    PrintPage* page() const { return page_; }

  private:
    Surface* surface_ = nullptr;
    PrintPage* page_ = nullptr;
    HWND window_ = nullptr;
    int originX_ = 0, originY_ = 0;
    PixelRect clip_; // surface coordinates
    PixelRect touched_;
};
