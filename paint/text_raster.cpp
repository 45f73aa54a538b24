/*
 * Picks a face from the glyph table and turns text bytes into glyphs. ChooseFace settles the face;
 * TextWidth and the header's pixel visitor then step through the text with NextGlyph, which
 * reports the bytes it used so that their loops move on even past a code with no glyph. Pen
 * positions and advances are in 1/64 pixel.
 */
#include "paint/text_raster.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int SystemFacePixels = 13;

bool LeadByte(unsigned byte) {
    return (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0;
}

const GlyphFace* FirstOf(TextEncoding encoding) {
    for (int i = 0; i < glyphFaceCount; ++i)
        if (glyphFaces[i].encoding == encoding) return &glyphFaces[i];
    // With no face of this encoding the table's first face serves, so the result is never null.
    return &glyphFaces[0];
}

// The faces of one encoding, smallest first: the table keeps that order.
template <class Better> const GlyphFace& Best(TextEncoding encoding, Better better) {
    // The smallest face is the starting point and stays the answer when no other is better.
    const GlyphFace* best = FirstOf(encoding);
    for (int i = 0; i < glyphFaceCount; ++i)
        if (glyphFaces[i].encoding == encoding && better(glyphFaces[i], *best))
            best = &glyphFaces[i];
    return *best;
}

} // namespace

const GlyphFace& ChooseFace(int height, TextEncoding encoding) {
    if (height == 0 && encoding == TextEncoding::Latin1) height = -SystemFacePixels;
    if (height < 0) {
        const int pixels = -height;
        // The strict comparison leaves a tie with the earlier, smaller face: between sizes 12 and
        // 14, a request for 13 gets 12.
        return Best(encoding, [&](const GlyphFace& face, const GlyphFace& best) {
            return std::abs(face.pixelSize - pixels) < std::abs(best.pixelSize - pixels);
        });
    }
    return Best(encoding, [&](const GlyphFace& face, const GlyphFace& best) {
        return face.height <= height && face.pixelSize <= height && face.pixelSize > best.pixelSize;
    });
}

const Glyph* NextGlyph(const GlyphFace& face, std::string_view text, std::size_t* taken) {
    const auto byte = [&](std::size_t i) { return unsigned(static_cast<unsigned char>(text[i])); };
    // Ligatures go before single codes and the first match wins, so a longer one must precede its
    // own prefix in the table.
    for (int i = 0; i < face.ligatureCount; ++i) {
        const Ligature& ligature = face.ligatures[i];
        if (ligature.length > text.size()) continue;
        bool same = true;
        for (std::size_t j = 0; j < ligature.length && same; ++j)
            same = byte(j) == ligature.codes[j];
        if (!same) continue;
        *taken = ligature.length;
        return &ligature.glyph;
    }
    unsigned code = byte(0);
    *taken = 1;
    // A lead byte that ends the text is looked up alone; otherwise 0x82 0xA0 becomes code 0x82A0.
    if (face.encoding == TextEncoding::ShiftJis && LeadByte(code) && text.size() > 1) {
        code = code << 8 | byte(1);
        *taken = 2;
    }
    // The binary search needs the glyphs in ascending code order.
    const Glyph* end = face.glyphs + face.glyphCount;
    const Glyph* found = std::lower_bound(
        face.glyphs, end, code, [](const Glyph& glyph, unsigned c) { return glyph.code < c; });
    return found != end && found->code == code ? found : nullptr;
}

int TextWidth(const GlyphFace& face, std::string_view text) {
    int pen = 0;
    std::size_t taken = 1;
    for (std::size_t at = 0; at < text.size(); at += taken)
        if (const Glyph* glyph = NextGlyph(face, text.substr(at), &taken)) pen += glyph->advance;
    // Rounds to the nearest pixel: 95 gives 1, 96 gives 2.
    return (pen + 32) >> 6;
}
