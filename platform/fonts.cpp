// Logical fonts: face names mapped to the installed fonts.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "platform/fonts.h"

namespace {

constexpr int systemFontPixels = 13;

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

QString DecodeBytes(BYTE charSet, const char* text, qsizetype length) {
    if (charSet == SHIFTJIS_CHARSET) {
        QStringDecoder decoder("Shift-JIS");
        return decoder.decode(QByteArrayView(text, length));
    }
    return QString::fromLatin1(text, length);
}

QString SansFamily() {
    const QStringList installed = QFontDatabase::families(QFontDatabase::Latin);
    if (installed.contains("DejaVu Sans")) return "DejaVu Sans";
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

bool Named(const QString& face, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) {
        return face.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0;
    });
}

QString JapaneseFamily() {
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.contains("IPAGothic") ? "IPAGothic" : japanese.value(0);
}

// The installed family for a face name, or empty when the name means nothing here.
QString KnownFamily(const QString& face) {
    if (Named(face, {"", "Helv", "System"})) return SansFamily();
    if (Named(face, {"ＭＳゴシック"})) return JapaneseFamily();
    return QFontDatabase::hasFamily(face) ? face : QString();
}

// A family that can show the character set, or empty when no installed font can.
QString ChooseFamily(const QString& face, BYTE charSet) {
    const QFontDatabase::WritingSystem system = WritingSystemOf(charSet);
    const QStringList capable = QFontDatabase::families(system);
    if (capable.isEmpty()) return QString();
    const QString known = KnownFamily(face);
    if (!known.isEmpty() && capable.contains(known)) return known;
    if (system == QFontDatabase::Latin || system == QFontDatabase::Any) return SansFamily();
    return system == QFontDatabase::Japanese ? JapaneseFamily() : capable.first();
}

// Latin letters of a Japanese font come from the sans face: drawn unsmoothed at caption
// size, the gothic's narrow half-width cells squeeze a wide letter such as "M" into a
// solid block. The Japanese characters, which the sans face lacks, stay the gothic's.
QStringList LatinFirst(const QString& family, BYTE charSet) {
    if (WritingSystemOf(charSet) != QFontDatabase::Japanese) return {family};
    return {SansFamily(), family};
}

// Positive heights are cell heights (ascent plus descent), negative ones character heights.
void ApplyHeight(QFont& font, int height) {
    if (height < 0) {
        font.setPixelSize(-height);
        return;
    }
    if (height == 0) {
        font.setPixelSize(systemFontPixels);
        return;
    }
    int pixels = height;
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetrics(font).height() > height)
        font.setPixelSize(--pixels);
}

QFont MakeFace(const QStringList& families, const LOGFONT& logical) {
    QFont face;
    face.setFamilies(families);
    face.setStyleStrategy(QFont::NoAntialias);
    face.setHintingPreference(QFont::PreferFullHinting);
    face.setKerning(false);
    ApplyHeight(face, logical.lfHeight);
    if (logical.lfWeight > 0)
        face.setWeight(QFont::Weight(std::clamp<int>(logical.lfWeight, 1, 1000)));
    face.setItalic(logical.lfItalic != 0);
    face.setUnderline(logical.lfUnderline != 0);
    face.setStrikeOut(logical.lfStrikeOut != 0);
    return face;
}

} // namespace

Font* NewSystemFont() {
    auto* font = new Font;
    font->systemFont = true;
    font->logical.lfHeight = 0;
    font->logical.lfWeight = FW_NORMAL;
    font->logical.lfCharSet = ANSI_CHARSET;
    font->face = MakeFace({SansFamily()}, font->logical);
    font->logical.lfHeight = QFontMetrics(font->face).height();
    return font;
}

QString DecodeText(const Font& font, const char* text, int length) {
    if (!text || length <= 0) return QString();
    return DecodeBytes(font.logical.lfCharSet, text, length);
}

HFONT CreateFontIndirect(const LOGFONT* logical) {
    if (!logical) return nullptr;
    const auto faceLength = qsizetype(strnlen(logical->lfFaceName, sizeof logical->lfFaceName));
    const QString face = DecodeBytes(logical->lfCharSet, logical->lfFaceName, faceLength);
    const QString family = ChooseFamily(face, logical->lfCharSet);
    if (family.isEmpty()) return nullptr;
    auto* font = new Font;
    font->logical = *logical;
    font->face = MakeFace(LatinFirst(family, logical->lfCharSet), *logical);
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
