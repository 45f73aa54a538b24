/*
 * Draws everything by way of Set, which drops pixels outside the raster, so lines, rectangles and
 * text may run over the edges without checks of their own. Text looks each character up in a
 * bitmap font and paints its set bits as squares through Fill. The pixels lie row after row in one
 * array of packed 32-bit words.
 */
#include "ctffit/canvas.h"

#include <cstdlib>

namespace {

// A glyph is 5 pixels wide and the next one starts 6 further on, which leaves a blank column
// between characters.
constexpr int GlyphWidth = 5, GlyphHeight = 7, Advance = 6;

struct Glyph {
    char character;
    std::uint8_t rows[GlyphHeight]; // the top row first, bit 4 the leftmost pixel
};

// Only what the picture writes: numbers, the units and the few words of its labels.
constexpr Glyph Font[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
};

// Returns null for a character the font lacks, small letters among them.
const Glyph* FindGlyph(char c) {
    for (const Glyph& glyph : Font)
        if (glyph.character == c) return &glyph;
    return nullptr;
}

std::uint32_t Packed(Colour c) {
    // On a little-endian machine the lowest byte, blue, comes first in memory. Pure red becomes
    // 0xFF0000.
    return std::uint32_t(c.blue) | std::uint32_t(c.green) << 8 | std::uint32_t(c.red) << 16;
}

} // namespace

Canvas::Canvas(int width, int height, Colour background)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, Packed(background)) {}

void Canvas::Set(int x, int y, Colour colour) {
    // The test must come before the cast below, where a negative coordinate would turn into a huge
    // index.
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[std::size_t(y) * width_ + x] = Packed(colour);
}

// Bresenham's algorithm for any direction: error balances the two axes, and each turn steps x, y
// or both. From (0, 0) to (4, 2) it sets (0, 0), (1, 1), (2, 1), (3, 2) and (4, 2).
void Canvas::Line(int x0, int y0, int x1, int y1, Colour colour) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        Set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) return;
        // Taken once before either step, so that the y test does not see the change the x step
        // makes to error.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void Canvas::DashedVertical(int x, int y0, int y1, int dash, Colour colour) {
    // With dash 4, offsets 0 to 3 from y0 are drawn and 4 to 7 skipped. dash must not be zero, as
    // it divides.
    for (int y = y0; y <= y1; ++y)
        if ((y - y0) / dash % 2 == 0) Set(x, y, colour);
}

void Canvas::Fill(int x, int y, int width, int height, Colour colour) {
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            Set(column, row, colour);
}

int Canvas::Text(int x, int y, std::string_view text, int scale, Colour colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* glyph = FindGlyph(text[i]);
        // The position comes from i, so a skipped character still takes up its cell.
        if (!glyph) continue;
        const int left = x + int(i) * Advance * scale;
        // Column 0 reads bit 4 and column 4 reads bit 0; at scale 2 a set bit becomes a 2 x 2
        // square.
        for (int row = 0; row < GlyphHeight; ++row)
            for (int column = 0; column < GlyphWidth; ++column)
                if (glyph->rows[row] >> (GlyphWidth - 1 - column) & 1)
                    Fill(left + column * scale, y + row * scale, scale, scale, colour);
    }
    return TextWidth(text, scale);
}

int Canvas::TextWidth(std::string_view text, int scale) {
    // The blank column after the last character is not counted: 3 characters at scale 2 are (18 -
    // 1) * 2 = 34 pixels. Without the test an empty text would get a negative width.
    return text.empty() ? 0 : (int(text.size()) * Advance - 1) * scale;
}
