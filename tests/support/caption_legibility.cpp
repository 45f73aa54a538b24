#include "tests/support/caption_legibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/icon_buttons.h"
#include "tests/support/icon_bar_probe.h"

namespace {

constexpr int kButtonRow = 10;
// Where captions are written: from x = 256 across the icon bar's blank end.
constexpr int kCaptionX = 256;
constexpr int kStripLeft = 250;
constexpr int kStripWidth = 140;
constexpr int kStripHeight = 21;
constexpr int kFontHeight = 12;

struct GlyphBox {
    int left, right; // columns, inclusive
    int top, bottom; // rows, inclusive
    int inked = 0;   // black pixels
};

// The letters of the strip, split at columns without ink.
std::vector<GlyphBox> GlyphsOfStrip(HWND window) {
    std::vector<GlyphBox> glyphs;
    bool inGlyph = false;
    for (int x = kStripLeft; x < kStripLeft + kStripWidth; ++x) {
        GlyphBox column{x, x, kStripHeight, -1};
        for (int y = 0; y < kStripHeight; ++y)
            if (AutomationPixel(window, x, y) == RGB(0, 0, 0)) {
                ++column.inked;
                column.top = std::min(column.top, y);
                column.bottom = std::max(column.bottom, y);
            }
        if (column.inked == 0) {
            inGlyph = false;
            continue;
        }
        if (!inGlyph) glyphs.push_back(GlyphBox{x, x, column.top, column.bottom});
        inGlyph = true;
        GlyphBox& glyph = glyphs.back();
        glyph.right = x;
        glyph.inked += column.inked;
        glyph.top = std::min(glyph.top, column.top);
        glyph.bottom = std::max(glyph.bottom, column.bottom);
    }
    return glyphs;
}

double InkShare(const GlyphBox& glyph) {
    const int area = (glyph.right - glyph.left + 1) * (glyph.bottom - glyph.top + 1);
    return double(glyph.inked) / area;
}

} // namespace

void ExpectLegibleCaptions(HWND mainWindow, int captionY) {
    int left = 0;
    for (const IconButtonEntry& entry : kIconButtons) {
        const int centre = left + entry.width / 2;
        left += entry.width;
        if (!entry.caption) continue;
        ASSERT_TRUE(CaptionDrawnAt(mainWindow, centre, kButtonRow)) << entry.caption;
        const std::vector<GlyphBox> glyphs = GlyphsOfStrip(mainWindow);
        ASSERT_FALSE(glyphs.empty()) << entry.caption;
        EXPECT_GE(glyphs.front().left, kCaptionX) << entry.caption;
        EXPECT_LE(glyphs.front().left, kCaptionX + 2) << entry.caption;
        for (const GlyphBox& glyph : glyphs) {
            EXPECT_GE(glyph.top, captionY) << entry.caption;
            EXPECT_LE(glyph.bottom, captionY + kFontHeight) << entry.caption;
            // Strokes of one pixel (l, i, 1, brackets) fill their narrow box whatever the
            // font. Readable letters of these captions ink at most two thirds of their box;
            // a letter squeezed into a block, four fifths.
            if (glyph.right - glyph.left < 3) continue;
            EXPECT_LT(InkShare(glyph), 0.72)
                << entry.caption << ": the letter at x = " << glyph.left << " is "
                << int(100 * InkShare(glyph)) << " % ink";
        }
    }
}
