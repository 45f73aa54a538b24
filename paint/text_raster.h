// Text in one of the glyph faces: which face a request gets, how wide a text is, and
// which pixels its glyphs cover. Each glyph goes at the whole pixel its pen position
// reaches; the pen moves on by the glyph's advance.
#pragma once

#include <string_view>

#include "paint/glyph_tables.h"

// The face for a cell height (ascent plus descent; the largest face whose line fits, or the
// smallest face), a character height (negative: the face of that pixel size or the nearest)
// or 0 (the system face, 13 pixels). A Shift-JIS request gets the Japanese face.
const GlyphFace& ChooseFace(int height, TextEncoding encoding);

// The width of the text in whole pixels.
int TextWidth(const GlyphFace& face, std::string_view text);

// Visits the covered pixels of the text written from (x, y), the top of its line.
template <class Visit>
void ForEachTextPixel(const GlyphFace& face, int x, int y, std::string_view text, Visit visit);

// --- implementation ---

// The glyph at the start of the text and how many bytes it takes; null for a code the face
// does not have.
const Glyph* NextGlyph(const GlyphFace& face, std::string_view text, std::size_t* taken);

template <class Visit>
void ForEachTextPixel(const GlyphFace& face, int x, int y, std::string_view text, Visit visit) {
    int pen = x * 64;
    const int baseline = y + face.ascent;
    std::size_t taken = 1;
    for (std::size_t at = 0; at < text.size(); at += taken) {
        const Glyph* glyph = NextGlyph(face, text.substr(at), &taken);
        if (!glyph) continue;
        const int rowBytes = (glyph->width + 7) / 8;
        const std::uint8_t* rows = face.bits + glyph->bits;
        const int left = (pen >> 6) + glyph->left;
        for (int row = 0; row < glyph->height; ++row)
            for (int column = 0; column < glyph->width; ++column)
                if (rows[row * rowBytes + column / 8] & (0x80 >> (column % 8)))
                    visit(left + column, baseline + glyph->top + row);
        pen += glyph->advance;
    }
}
