// Logical fonts: a font exists where the window system's fonts can show its character set,
// and it writes in the glyph face of its height and character set.
#include <cstring>

#include "gdi/drawing_host.h"
#include "gdi/fonts.h"
#include "paint/text_raster.h"

namespace {

// The glyph face of a font: the Japanese one for Shift-JIS, whose Latin letters are the sans
// face's, else the sans face of the height asked for.
const GlyphFace* FaceOf(const LOGFONT& logical) {
    return &ChooseFace(logical.lfHeight, logical.lfCharSet == SHIFTJIS_CHARSET
                                             ? TextEncoding::ShiftJis
                                             : TextEncoding::Latin1);
}

} // namespace

Font* NewSystemFont() {
    auto* font = new Font;
    font->systemFont = true;
    font->logical.lfHeight = 0;
    font->logical.lfWeight = FW_NORMAL;
    font->logical.lfCharSet = ANSI_CHARSET;
    font->face = FaceOf(font->logical);
    font->logical.lfHeight = font->face->height;
    return font;
}

HFONT CreateFontIndirect(const LOGFONT* logical) {
    if (!logical) return nullptr;
    if (!Host().FontShows(logical->lfCharSet)) return nullptr;
    auto* font = new Font;
    font->logical = *logical;
    font->face = FaceOf(*logical);
    RegisterGdiObject(font);
    return font;
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* faceName) {
    LOGFONT logical;
    logical.lfHeight = height;
    logical.lfWidth = width;
    logical.lfEscapement = escapement;
    logical.lfOrientation = orientation;
    logical.lfWeight = weight;
    logical.lfItalic = BYTE(italic);
    logical.lfUnderline = BYTE(underline);
    logical.lfStrikeOut = BYTE(strikeOut);
    logical.lfCharSet = BYTE(charSet);
    logical.lfOutPrecision = BYTE(outPrecision);
    logical.lfClipPrecision = BYTE(clipPrecision);
    logical.lfQuality = BYTE(quality);
    logical.lfPitchAndFamily = BYTE(pitchAndFamily);
    if (faceName)
        std::memcpy(logical.lfFaceName, faceName, strnlen(faceName, sizeof logical.lfFaceName - 1));
    return CreateFontIndirect(&logical);
}
