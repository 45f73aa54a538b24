/*
 * Draws curves on an off-screen bitmap and returns it as PNG or BMP bytes. The constructor checks
 * the memory, starts the platform and makes a white surface; Draw and DrawLegend paint over it in
 * the order of their calls. Both output methods take only the graph area, which starts
 * kGraphAreaTop rows down. The bitmap and its device context live as long as the object.
 */
#include "ctfplot/graph_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "ctfplot/memory_check.h"
#include "ctfplot/offscreen_platform.h"
#include "ctfplot/refusal.h"
#include "graph/compute_and_draw.h"
#include "image/png_encoder.h"
#include "output/dib_capture.h"
#include "output/save_as.h"
#include "gdi/bitmap_pixels.h"
#include "render/caption.h"
#include "render/plot_geometry.h"
#include "state/shell_state.h"

namespace {

constexpr int BytesPerPixel = 4;

// The surface; a PNG is read from it in strips, a bitmap file needs the capture's 32-bit
// intermediate, the 4-bit block and the file's bytes.
void CheckGraphMemory(int width, int height, PictureFormat format) {
    // Computed in double because the byte counts can pass the range of int: 50000 x 50000 pixels
    // at 4 bytes are 10,000,000,000.
    const double pixels = double(width) * height;
    const double surface = double(width) * (height + kGraphAreaTop) * BytesPerPixel;
    // A 4-bit pixel is half a byte, counted once for the block and once for the file. A 1000 x
    // 1000 bitmap needs 4,000,000 + 500,000 + 500,000 bytes beyond the surface.
    const double bitmapFile = pixels * BytesPerPixel + pixels / 2 + pixels / 2;
    const double needed = surface + (format == PictureFormat::Bmp ? bitmapFile : pixels / 2);
    char text[160];
    // The layer's bitmaps are read in one piece of at most 2 GiB.
    if (surface > double(INT32_MAX)) {
        std::snprintf(text, sizeof text,
                      "--size %dx%d: the picture may hold at most 2 GiB of pixels", width, height);
        throw Refusal(text);
    }
    CheckMemoryFor(width, height, needed);
}

} // namespace

GraphPicture::GraphPicture(int width, int height, PictureFormat format)
    : width_(width), height_(height) {
    // Comes before any GDI object exists, so a refusal here has nothing to release.
    CheckGraphMemory(width, height, format);
    StartOffscreenPlatform();
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // Made compatible with the screen, not with dc_: a new memory context holds a monochrome
    // bitmap, and one made to match it would have no colours.
    bitmap_ = CreateCompatibleBitmap(screen, width, height + kGraphAreaTop);
    ReleaseDC(nullptr, screen);
    // The destructor does not run when a constructor throws, so the context is deleted here.
    if (bitmap_ == nullptr) {
        DeleteDC(dc_);
        throw Refusal("--size " + std::to_string(width) + "x" + std::to_string(height) +
                      ": there is not enough memory for the picture");
    }
    previousBitmap_ = SelectObject(dc_, bitmap_);
    const RECT client{0, 0, width, height + kGraphAreaTop};
    // A new bitmap's contents are not defined, so the whole surface is painted, the band above the
    // graph included.
    FillRect(dc_, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

GraphPicture::~GraphPicture() {
    FreeDib();
    // A bitmap cannot be deleted while it is selected into a context, so the previous one goes
    // back first.
    SelectObject(dc_, previousBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void GraphPicture::Draw(bool comparing, const CtfExtension& extension, const CurveLook& look,
                        const std::string& captionTail) {
    DrawGraphOnto(
        dc_, width_, height_ + kGraphAreaTop, comparing,
        [] { std::fputs("ctfplot: warning: Data of CTF are all zero!\n", stderr); }, extension,
        look);
    // The tail continues the caption, so it is left out when the look draws none.
    if (look.caption && !captionTail.empty()) DrawCaptionTail(dc_, captionTail);
}

void GraphPicture::DrawLegend(std::span<const LegendEntry> entries) {
    // Where the compared curve's caption would stand, one text line further down per row.
    constexpr int BelowPlot = 70;
    constexpr int RowHeight = 15;
    constexpr const char* Gap = "   ";
    const int left = PlotGeometry.plotLeft.pixel;
    const int right = PlotGeometry.plotRight.pixel;
    int x = left;
    int y = PlotGeometry.plotBottom.pixel + BelowPlot;
    SetBkColor(dc_, RGB(255, 255, 255));
    SetBkMode(dc_, OPAQUE);
    for (const LegendEntry& entry : entries) {
        // The gap is measured with the entry, so it spaces the next one and also counts when
        // deciding whether the row is full.
        const std::string text = entry.text + Gap;
        SIZE size{};
        GetTextExtentPoint32(dc_, text.c_str(), int(text.size()), &size);
        // Wraps before an entry that would pass the right edge: at x = 400 with a width of 150 and
        // an edge at 500, it moves down a row. The first test keeps an entry wider than a row from
        // leaving an empty row above it.
        if (x > left && x + size.cx > right) {
            x = left;
            y += RowHeight;
        }
        SetTextColor(dc_, entry.colour);
        TextOut(dc_, x, y, text.c_str(), int(text.size()));
        x += size.cx;
    }
}

std::string GraphPicture::BmpBytes() {
    if (!CaptureGraphDibFrom(dc_, width_, height_))
        throw Refusal("--size " + std::to_string(width_) + "x" + std::to_string(height_) +
                      ": there is not enough memory for the 16-colour picture");
    std::string bytes = BmpFileBytes();
    // The bytes are already copied, and freeing before the test means the refusal leaves no
    // captured block behind.
    FreeDib();
    if (bytes.empty()) throw Refusal("the 16-colour picture could not be read back");
    return bytes;
}

std::string GraphPicture::PngBytes() const {
    const Surface& picture = *BitmapPixels(bitmap_);
    // Picture row 0 is surface row kGraphAreaTop. The encoder asks for rows through the callback,
    // so no second copy of the picture is made here.
    return EncodePng(width_, height_, [&](int y) { return picture.Row(kGraphAreaTop + y); });
}
