// Inside the layer: one drawing step on a context's target. Pixels go straight into the
// image of a window, memory or screen context, or onto the open page of a print job; a
// window hears about the part that changed when the step ends.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <optional>

#include "platform/device_context.h"

class Canvas {
  public:
    explicit Canvas(DcObject& dc);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool valid() const { return image_ || page_; }
    bool onWindow() const { return window_ != nullptr; }
    // Logical coordinates; pixels outside the clip are left alone (plot says false).
    bool plot(int x, int y, QRgb colour);
    void fill(const QRect& area, QRgb colour);
    // A run of pixels along a row, from a logical point rightwards; image targets only.
    void span(int x, int y, const QRgb* colours, int count);
    // A painter in logical coordinates, clipped; valid until the step ends.
    QPainter& painter();
    // Painter drawing does not know what it touched: the caller says.
    void touch(const QRect& area);
    // The image target, or null on a page, for callers that need the bits.
    QImage* image() const { return image_; }

  private:
    QImage* image_ = nullptr;
    QPainter* page_ = nullptr;
    HWND window_ = nullptr;
    QPoint origin_;
    QRect clip_; // device coordinates
    QRect touched_;
    std::optional<QPainter> imagePainter_;
};
