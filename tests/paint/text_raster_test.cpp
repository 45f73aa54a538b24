// Text in the glyph faces: which face a request gets, and how texts are measured and laid
// out glyph by glyph.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "paint/text_raster.h"

namespace {

struct FaceCase {
    int height;
    TextEncoding encoding;
    int pixels;
};

// Cell heights get the largest face whose line fits; character heights the face of their
// size; 0 the system face; every Shift-JIS request the Japanese face.
TEST(GlyphFaces, ARequestGetsTheFaceOfItsHeight) {
    for (const FaceCase c :
         {FaceCase{0, TextEncoding::Latin1, 13}, FaceCase{15, TextEncoding::Latin1, 13},
          FaceCase{14, TextEncoding::Latin1, 12}, FaceCase{12, TextEncoding::Latin1, 10},
          FaceCase{-13, TextEncoding::Latin1, 13}, FaceCase{-40, TextEncoding::Latin1, 16},
          FaceCase{3, TextEncoding::Latin1, 8}, FaceCase{12, TextEncoding::ShiftJis, 10}}) {
        const GlyphFace& face = ChooseFace(c.height, c.encoding);
        EXPECT_EQ(face.pixelSize, c.pixels) << c.height;
        EXPECT_EQ(face.encoding, c.encoding) << c.height;
    }
}

std::set<std::pair<int, int>> PixelsOf(const GlyphFace& face, const std::string& text, int x = 0) {
    std::set<std::pair<int, int>> pixels;
    ForEachTextPixel(face, x, 0, text, [&](int px, int py) { pixels.insert({px, py}); });
    return pixels;
}

TEST(GlyphLayout, EachGlyphFollowsTheAdvanceOfTheOneBefore) {
    const GlyphFace& face = ChooseFace(0, TextEncoding::Latin1);
    const int one = TextWidth(face, "0");
    EXPECT_GT(one, 0);
    EXPECT_EQ(TextWidth(face, "000"), 3 * one);
    // The second glyph is the first moved on by its advance.
    std::set<std::pair<int, int>> second;
    for (auto [x, y] : PixelsOf(face, "0"))
        second.insert({x + one, y});
    std::set<std::pair<int, int>> both = PixelsOf(face, "0");
    both.insert(second.begin(), second.end());
    EXPECT_EQ(PixelsOf(face, "00"), both);
    // A whole-pixel start moves every pixel with it.
    std::set<std::pair<int, int>> moved;
    for (auto [x, y] : PixelsOf(face, "0.125"))
        moved.insert({x + 7, y});
    EXPECT_EQ(PixelsOf(face, "0.125", 7), moved);
}

// The pixels of two letters each drawn alone, the second after the first's advance.
std::set<std::pair<int, int>> Apart(const GlyphFace& face, const std::string& first,
                                    const std::string& second) {
    std::set<std::pair<int, int>> pixels = PixelsOf(face, first);
    const std::set<std::pair<int, int>> next = PixelsOf(face, second, TextWidth(face, first));
    pixels.insert(next.begin(), next.end());
    return pixels;
}

TEST(GlyphLayout, LigaturesReplaceTheirLetters) {
    const GlyphFace& face = ChooseFace(0, TextEncoding::Latin1);
    EXPECT_NE(PixelsOf(face, "fi"), Apart(face, "f", "i"));
    EXPECT_EQ(PixelsOf(face, "fj"), Apart(face, "f", "j"));
}

TEST(GlyphLayout, ShiftJisReadsByteLeadAndTrailAsOneCharacter) {
    const GlyphFace& face = ChooseFace(12, TextEncoding::ShiftJis);
    const std::string fullWidthM = "\x82\x6C";
    const int wide = TextWidth(face, fullWidthM);
    EXPECT_GT(wide, TextWidth(face, "M"));
    EXPECT_EQ(TextWidth(face, fullWidthM + fullWidthM + fullWidthM), 3 * wide);
    // A lead byte at the end has no trail: it stands for itself, and the face has no glyph.
    EXPECT_EQ(TextWidth(face, "M\x82"), TextWidth(face, "M"));
    // Latin-1 reads the same two bytes as two characters.
    const GlyphFace& latin = ChooseFace(0, TextEncoding::Latin1);
    EXPECT_EQ(TextWidth(latin, fullWidthM), TextWidth(latin, "\x82") + TextWidth(latin, "\x6C"));
}

} // namespace
