// Logical fonts: a font exists where an installed font can show its character set, and
// it writes in the glyph face of its height and character set.
#include <QFontDatabase>
#include <QStringList>
#include <cstring>

#include "paint/text_raster.h"
#include "platform/fonts.h"

namespace {

QFontDatabase::WritingSystem WritingSystemOf(BYTE charSet) {
    switch (charSet) {
    case SHIFTJIS_CHARSET: return QFontDatabase::Japanese;
    case HANGUL_CHARSET: return QFontDatabase::Korean;
    case GB2312_CHARSET: return QFontDatabase::SimplifiedChinese;
    case CHINESEBIG5_CHARSET: return QFontDatabase::TraditionalChinese;
    case GREEK_CHARSET: return QFontDatabase::Greek;
    case VIETNAMESE_CHARSET: return QFontDatabase::Vietnamese;
    case HEBREW_CHARSET: return QFontDatabase::Hebrew;
    case ARABIC_CHARSET: return QFontDatabase::Arabic;
    case RUSSIAN_CHARSET: return QFontDatabase::Cyrillic;
    case THAI_CHARSET: return QFontDatabase::Thai;
    case SYMBOL_CHARSET: return QFontDatabase::Any;
    default: return QFontDatabase::Latin;
    }
}

// Whether an installed font can show the character set: the window system's fonts decide
// which character sets the program has, though it writes in glyph faces of its own.
bool InstalledFontShows(BYTE charSet) {
    return !QFontDatabase::families(WritingSystemOf(charSet)).isEmpty();
}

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
    if (!InstalledFontShows(logical->lfCharSet)) return nullptr;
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
