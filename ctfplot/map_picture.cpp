/*
 * Computes the map for the area inside the margins, turns its values and zero lines into 32-bit
 * pixels, and copies them onto a memory bitmap where GDI calls add the frame, axes, key and
 * Scherzer line. Frame is the plot's pixel rectangle, from which the drawing functions take their
 * positions. The layout given to ComputeDefocusMap is also the one the axes use, so ticks and
 * pixels agree. MapPng owns the device context and the bitmap, and encodes the PNG before it
 * releases them.
 */
#include "ctfplot/map_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ctf/colour_levels.h"
#include "ctf/number_text.h"
#include "ctfplot/memory_check.h"
#include "ctfplot/refusal.h"
#include "gdi/bitmap_pixels.h"
#include "gdi/win_gdi.h"
#include "image/png_encoder.h"

namespace {

// The margins take 120 pixels of the width and 68 of the height, so the smallest picture allowed,
// 200 x 120, leaves a map of 80 x 52.
constexpr int LeftMargin = 64;
constexpr int RightMargin = 56;
constexpr int TopMargin = 24;
constexpr int BottomMargin = 44;
constexpr int TickLength = 4;
constexpr int KeyGap = 10;
constexpr int KeyWidth = 12;
constexpr double KeyTop = 2; // the colour map's scale: -2..2
constexpr std::uint8_t ZeroLineLevel = 40;

// Right and Bottom are the last pixels inside the plot, not one past it: left 64 with width 80
// gives Right 143.
struct Frame {
    int left, top, width, height;
    int Right() const { return left + width - 1; }
    int Bottom() const { return top + height - 1; }
};

// A 32-bit top-down picture: blue, green, red, unused.
struct Pixels {
    int width;
    int height;
    std::vector<std::uint8_t> bytes;
    void Set(int x, int y, Rgb c) {
        // Four bytes a pixel, rows without padding: pixel (2, 1) of a picture 10 wide starts at
        // byte 48. The cast keeps the index from overflowing int, and x and y are not checked.
        std::uint8_t* p = &bytes[(std::size_t(y) * width + x) * 4];
        p[0] = c.b;
        p[1] = c.g;
        p[2] = c.r;
    }
};

BITMAPINFO TopDownInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height declares the rows to run from the top down, as Pixels stores them; a
    // positive one would turn the picture upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Source and target have the same size, so nothing is resampled. Rows of 32-bit pixels already end
// on the four-byte boundary that a DIB requires.
void Blit(HDC dc, int x, int y, const Pixels& pixels) {
    const BITMAPINFO info = TopDownInfo(pixels.width, pixels.height);
    StretchDIBits(dc, x, y, pixels.width, pixels.height, 0, 0, pixels.width, pixels.height,
                  pixels.bytes.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

// The map's colours under its zero lines, each line grey as far as it covers the pixel.
Pixels MapPixels(const DefocusMap& map) {
    Pixels pixels{map.width, map.height, std::vector<std::uint8_t>(map.values.size() * 4)};
    // Cover 0 keeps the colour and 255 gives the line's level of 40; adding 127 rounds to nearest.
    // A level of 200 under cover 128 becomes (25400 + 5120 + 127) / 255 = 120.
    const auto under = [](std::uint8_t level, int cover) {
        return std::uint8_t((level * (255 - cover) + ZeroLineLevel * cover + 127) / 255);
    };
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            const std::size_t i = std::size_t(y) * map.width + x;
            const Rgb colour = DivergingColour(map.values[i]);
            const int cover = map.zeroLines[i];
            pixels.Set(x, y,
                       {under(colour.r, cover), under(colour.g, cover), under(colour.b, cover)});
        }
    return pixels;
}

Pixels KeyPixels(int height) {
    Pixels pixels{KeyWidth, height, std::vector<std::uint8_t>(std::size_t(KeyWidth) * height * 4)};
    for (int y = 0; y < height; ++y) {
        // Runs from 2 in the top row to -2 in the bottom one: with height 5, row 1 gets 2 - 4 * 1
        // / 4 = 1. A single row takes 0, which avoids a division by zero.
        const double t = height > 1 ? KeyTop - 2 * KeyTop * y / (height - 1) : 0;
        for (int x = 0; x < KeyWidth; ++x)
            pixels.Set(x, y, DivergingColour(t));
    }
    return pixels;
}

// 1, 2 or 5 times a power of ten: about six steps over the span.
double NiceStep(double span) {
    // The span must be positive for the logarithm. A span of 10 gives rough 1.67 and power 1, so
    // the step is 2; a span of 4 gives rough 0.67 and power 0.1, where even 5 * 0.1 is too small,
    // so the step is 10 * 0.1 = 1.
    const double rough = span / 6;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double multiple : {1.0, 2.0, 5.0})
        if (multiple * power >= rough) return multiple * power;
    return 10 * power;
}

// The multiples of the step from low to high.
std::vector<double> Ticks(double low, double high) {
    std::vector<double> ticks;
    // Written as a negation so that NaN limits also end here, as does an empty or reversed range.
    if (!(high > low)) return {low};
    const double step = NiceStep(high - low);
    // Each tick is computed as k * step, so rounding errors do not add up along the axis. The
    // tolerance of a billionth of a step keeps a last tick that rounding puts just above high.
    // From 0 to 10 the ticks are 0, 2, 4, 6, 8 and 10.
    for (double k = std::ceil(low / step); k * step <= high + step * 1e-9; ++k)
        ticks.push_back(k * step == 0 ? 0 : k * step); // no "-0"
    return ticks;
}

SIZE TextSize(HDC dc, const std::string& text) {
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
    return size;
}

void Text(HDC dc, int x, int y, const std::string& text) {
    TextOut(dc, x, y, text.c_str(), int(text.size()));
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// Frequency 0 falls on the first column and gHigh on the last, f.Right(); gHigh must not be zero.
int ColumnOf(const Frame& f, const DefocusMapLayout& map, double g) {
    return f.left + int(std::lround(g / map.gHigh * (f.width - 1)));
}

void DrawFrequencyAxis(HDC dc, const Frame& f, const DefocusMapLayout& map) {
    for (double g : Ticks(0, map.gHigh)) {
        const int x = ColumnOf(f, map, g);
        Line(dc, x, f.Bottom() + 1, x, f.Bottom() + 1 + TickLength);
        const std::string label = FormatGeneral(g, 6);
        Text(dc, x - TextSize(dc, label).cx / 2, f.Bottom() + TickLength + 3, label);
    }
    const std::string title = "g (nm^-1)";
    Text(dc, f.left + (f.width - TextSize(dc, title).cx) / 2, f.Bottom() + 25, title);
}

void DrawDefocusAxis(HDC dc, const Frame& f, const DefocusMapLayout& map) {
    for (double df : Ticks(map.dfLow, map.dfHigh)) {
        // The row comes from the map's own layout, so a tick meets the pixels of its defocus; a
        // value without a row gets no tick.
        const std::optional<int> row = DefocusMapRow(map, df);
        if (!row) continue;
        const int y = f.top + *row;
        Line(dc, f.left - 1 - TickLength, y, f.left - 1, y);
        const std::string label = FormatGeneral(df, 6);
        const SIZE size = TextSize(dc, label);
        Text(dc, f.left - TickLength - 4 - size.cx, y - size.cy / 2, label);
    }
    Text(dc, 4, 4, "DF (nm)");
}

void DrawKey(HDC dc, const Frame& f) {
    const int x = f.Right() + 1 + KeyGap;
    Blit(dc, x, f.top, KeyPixels(f.height));
    for (double t : {2.0, 1.0, 0.0, -1.0, -2.0}) {
        // The inverse of the scale in KeyPixels, so each label stands beside its colour: in a key
        // 101 rows high, 1 lies at (2 - 1) / 4 * 100 = row 25.
        const int y = f.top + int(std::lround((KeyTop - t) / (2 * KeyTop) * (f.height - 1)));
        const std::string label = FormatGeneral(t, 6);
        const int labelY = std::clamp(y - TextSize(dc, label).cy / 2, 0, f.Bottom());
        Text(dc, x + KeyWidth + 4, labelY, label);
    }
    Text(dc, x - 4, 4, "CTF");
}

// A Scherzer defocus outside the map's range has no row, and the picture is then left without line
// and label.
void DrawScherzerLine(HDC dc, const Frame& f, const DefocusMapLayout& map, double scherzer) {
    const std::optional<int> row = DefocusMapRow(map, scherzer);
    if (!row) return;
    const int y = f.top + *row;
    HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
    HGDIOBJ previous = SelectObject(dc, pen);
    // LineTo leaves out its end point, so ending at Right() + 1 paints up to the last column of
    // the map.
    Line(dc, f.left, y, f.Right() + 1, y);
    // The pen must leave the device context before it is deleted, as GDI does not allow deleting a
    // selected pen.
    SelectObject(dc, previous);
    DeleteObject(pen);
    const std::string label = "Scherzer " + FormatGeneral(scherzer, 6) + " nm";
    const SIZE size = TextSize(dc, label);
    // Above the line, unless that leaves the map.
    const int labelY = y - size.cy - 2 >= f.top ? y - size.cy - 2 : y + 3;
    Text(dc, f.Right() - size.cx - 4, labelY, label);
}

// The lines run one pixel outside the plot and so cover none of its values. Each starts where the
// one before it ended, which paints the corner that LineTo leaves out.
void DrawFrameLines(HDC dc, const Frame& f) {
    Line(dc, f.left - 1, f.top - 1, f.Right() + 1, f.top - 1);
    Line(dc, f.Right() + 1, f.top - 1, f.Right() + 1, f.Bottom() + 1);
    Line(dc, f.Right() + 1, f.Bottom() + 1, f.left - 1, f.Bottom() + 1);
    Line(dc, f.left - 1, f.Bottom() + 1, f.left - 1, f.top - 1);
}

// The encoder fetches the rows straight from the bitmap's surface through the callback, so the
// bitmap has to exist until EncodePng returns.
std::string Png(HBITMAP bitmap, int width, int height) {
    const Surface& picture = *BitmapPixels(bitmap);
    return EncodePng(width, height, [&](int y) { return picture.Row(y); });
}

} // namespace

std::string MapPng(const MapRequest& request) {
    const int width = request.layout.width;
    const int height = request.layout.height;
    // Comes first because a smaller size could leave the frame with no width or height once the
    // margins are taken off.
    if (width < MapMinimumWidth || height < MapMinimumHeight)
        throw Refusal("--size " + std::to_string(width) + "x" + std::to_string(height) +
                      ": the map needs at least " + std::to_string(MapMinimumWidth) + "x" +
                      std::to_string(MapMinimumHeight) + " pixels for its axes");
    const double pixels = double(width) * height;
    // The values and their colours, the colours' pixels, the copy blitted onto the surface,
    // the surface and the encoder's strips: 27.3 bytes a pixel measured at 2000x2000 and
    // 4000x4000, beyond a start of 18 MB.
    constexpr double MapBytesPerPixel = 28;
    // At 2000 x 2000 this asks for 112,000,000 bytes, before any of the arrays is allocated.
    CheckMemoryFor(width, height, pixels * MapBytesPerPixel);
    const Frame frame{LeftMargin, TopMargin, width - LeftMargin - RightMargin,
                      height - TopMargin - BottomMargin};
    // The request's size is that of the whole picture, so a copy of the layout gets the plot's
    // size: 800 x 600 becomes 680 x 532. The axes must use this copy, not request.layout.
    DefocusMapLayout plot = request.layout;
    plot.width = frame.width;
    plot.height = frame.height;
    const DefocusMap map =
        ComputeDefocusMap(request.coefficients, request.extension, request.kind, plot);

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made compatible with the screen and not with dc, because a new memory context holds a
    // monochrome bitmap and would yield another.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    if (bitmap == nullptr) {
        DeleteDC(dc);
        throw Refusal("--size " + std::to_string(width) + "x" + std::to_string(height) +
                      ": there is not enough memory for the map");
    }
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The map goes down before the lines and texts, since the copy would cover whatever was drawn
    // there earlier.
    Blit(dc, frame.left, frame.top, MapPixels(map));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    DrawFrameLines(dc, frame);
    DrawFrequencyAxis(dc, frame, plot);
    DrawDefocusAxis(dc, frame, plot);
    DrawKey(dc, frame);
    DrawScherzerLine(dc, frame, plot, request.scherzerDefocus);
    std::string png = Png(bitmap, width, height);
    // The old bitmap is selected back first, so that ours is no longer in use when it is deleted.
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return png;
}
