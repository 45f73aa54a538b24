// The glyphs of the faces the program writes in, as tools/make_glyph_tables measured them
// from the installed fonts: each glyph's bitmap, where it lies from the pen position on the
// baseline, and its advance; and the ligatures those fonts form.
#pragma once

#include <cstdint>
#include <string_view>

enum class TextEncoding { Latin1, ShiftJis };

struct Glyph {
    std::uint16_t code; // a byte, or a Shift-JIS lead and trail byte
    std::int8_t left, top;
    std::uint8_t width, height;
    std::int16_t advance; // 1/64 pixel
    std::uint32_t bits;   // rows of (width + 7) / 8 bytes, the leftmost pixel high
};

struct Ligature {
    std::uint16_t codes[3];
    std::uint8_t length;
    Glyph glyph;
};

struct GlyphFace {
    std::string_view name;
    TextEncoding encoding;
    int pixelSize;
    int height, ascent, descent;
    const Glyph* glyphs; // in the order of their codes
    int glyphCount;
    const Ligature* ligatures; // longest first
    int ligatureCount;
    const std::uint8_t* bits;
};

extern const GlyphFace glyphFaces[];
extern const int glyphFaceCount;
