// Writes the glyph tables of the faces the program draws its texts in, measured once from
// the installed fonts as the window showed them when it drew text through Qt (unsmoothed,
// fully hinted, no kerning), so that our own text drawing gives the same pixels:
//
//   make_glyph_tables <output .cpp>
//
// Each glyph keeps its bitmap, where it lies from the pen position on the baseline and its
// advance in 1/64 pixel. Before writing, every table is checked against Qt: single codes,
// every pair of printable ASCII characters and the program's typical texts, drawn by Qt in
// one piece and by the table glyph by glyph (each at the whole pixel its pen position
// reaches), must be the same to the pixel, and the widths Qt measures must be the table's.
// The tool refuses to write tables that do not reproduce Qt.
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Encoding { Latin1, ShiftJis };

struct FaceSpec {
    const char* name;
    Encoding encoding;
    int pixels;     // the size asked of Qt, or
    int cellHeight; // the largest size whose line fits this height
};

// The Latin faces of every size from 8 to 16 pixels (the system font is the 13-pixel one,
// the Latin caption font the 10-pixel one), and the Japanese caption font of cell height 12.
const FaceSpec kFaces[] = {
    {"sans_8", Encoding::Latin1, 8, 0},   {"sans_9", Encoding::Latin1, 9, 0},
    {"sans_10", Encoding::Latin1, 10, 0}, {"sans_11", Encoding::Latin1, 11, 0},
    {"sans_12", Encoding::Latin1, 12, 0}, {"sans_13", Encoding::Latin1, 13, 0},
    {"sans_14", Encoding::Latin1, 14, 0}, {"sans_15", Encoding::Latin1, 15, 0},
    {"sans_16", Encoding::Latin1, 16, 0}, {"gothic_cell_12", Encoding::ShiftJis, 0, 12},
};

QString SansFamily() {
    const QStringList installed = QFontDatabase::families(QFontDatabase::Latin);
    if (installed.contains("DejaVu Sans")) return "DejaVu Sans";
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QString JapaneseFamily() {
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.contains("IPAGothic") ? "IPAGothic" : japanese.value(0);
}

// The face as the window made it: Latin letters of a Japanese font from the sans face.
QFont MakeFace(const FaceSpec& spec) {
    QFont face;
    face.setFamilies(spec.encoding == Encoding::ShiftJis
                         ? QStringList{SansFamily(), JapaneseFamily()}
                         : QStringList{SansFamily()});
    face.setStyleStrategy(QFont::NoAntialias);
    face.setHintingPreference(QFont::PreferFullHinting);
    face.setKerning(false);
    face.setWeight(QFont::Normal);
    if (spec.cellHeight == 0) {
        face.setPixelSize(spec.pixels);
        return face;
    }
    int pixels = spec.cellHeight;
    face.setPixelSize(pixels);
    while (pixels > 1 && QFontMetrics(face).height() > spec.cellHeight)
        face.setPixelSize(--pixels);
    return face;
}

// The codes a face's texts are made of: bytes, and for Shift-JIS the double-byte symbols,
// full-width letters, kana, Greek and Cyrillic (lead bytes 0x81 to 0x84). Kanji are left
// out: the program writes none.
std::vector<int> CodesOf(Encoding encoding) {
    std::vector<int> codes;
    for (int code = 0x20; code <= 0xFF; ++code) {
        const bool leadByte = (code >= 0x81 && code <= 0x9F) || code >= 0xE0;
        if (encoding == Encoding::Latin1 || !leadByte) codes.push_back(code);
    }
    if (encoding == Encoding::ShiftJis)
        for (int lead = 0x81; lead <= 0x84; ++lead)
            for (int trail = 0x40; trail <= 0xFC; ++trail)
                if (trail != 0x7F) codes.push_back(lead << 8 | trail);
    return codes;
}

std::string BytesOf(int code) {
    if (code > 0xFF) return {char(code >> 8), char(code & 0xFF)};
    return {char(code)};
}

QString Decode(Encoding encoding, const std::string& bytes) {
    if (encoding == Encoding::Latin1)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    QStringDecoder decoder("Shift-JIS");
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

struct Glyph {
    int code = 0; // a ligature's codes follow in `more`
    std::vector<int> more;
    int left = 0, top = 0; // of the bitmap, from the pen position on the baseline
    int width = 0, height = 0;
    int advance = 0;                // 1/64 pixel
    std::vector<std::uint8_t> rows; // (width + 7) / 8 bytes a row, the leftmost pixel high
};

constexpr int Margin = 32;

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage DrawnByQt(const QFont& face, const QString& text, int width, int height, int baseline) {
    QImage image = Blank(width, height);
    QPainter painter(&image);
    painter.setFont(face);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(Margin, baseline), text);
    return image;
}

std::string BytesOf(const std::vector<int>& codes) {
    std::string bytes;
    for (int code : codes)
        bytes += BytesOf(code);
    return bytes;
}

// The glyph Qt draws for the codes: one character, or a ligature of several.
Glyph Measure(const QFont& face, Encoding encoding, const std::vector<int>& codes) {
    const QString text = Decode(encoding, BytesOf(codes));
    const QFontMetricsF metrics(face);
    Glyph glyph;
    glyph.code = codes.front();
    glyph.more.assign(codes.begin() + 1, codes.end());
    glyph.advance = int(std::lround(metrics.horizontalAdvance(text) * 64));
    const int size = 4 * Margin;
    const QImage image = DrawnByQt(face, text, size, size, 2 * Margin);
    int left = size, right = -1, top = size, bottom = -1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return glyph;
    glyph.left = left - Margin;
    glyph.top = top - 2 * Margin;
    glyph.width = right - left + 1;
    glyph.height = bottom - top + 1;
    const int rowBytes = (glyph.width + 7) / 8;
    glyph.rows.assign(std::size_t(rowBytes * glyph.height), 0);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            if (image.pixel(left + x, top + y) != qRgb(255, 255, 255))
                glyph.rows[std::size_t(y * rowBytes + x / 8)] |= std::uint8_t(0x80 >> (x % 8));
    return glyph;
}

struct Table {
    const FaceSpec* spec;
    QFont face;
    int height, ascent, descent;
    std::vector<Glyph> glyphs;    // one a code, in the order of the codes
    std::vector<Glyph> ligatures; // longest first
    const Glyph* Find(int code) const {
        for (const Glyph& glyph : glyphs)
            if (glyph.code == code) return &glyph;
        return nullptr;
    }
    // The glyph that starts at codes[at] and how many codes it takes.
    const Glyph* At(const std::vector<int>& codes, std::size_t at, std::size_t* taken) const {
        for (const Glyph& ligature : ligatures) {
            const std::size_t length = 1 + ligature.more.size();
            if (at + length > codes.size() || codes[at] != ligature.code ||
                !std::equal(ligature.more.begin(), ligature.more.end(),
                            codes.begin() + long(at) + 1))
                continue;
            *taken = length;
            return &ligature;
        }
        *taken = 1;
        return Find(codes[at]);
    }
};

// The codes of a text, as the table reads it.
std::vector<int> Split(const Table& table, const std::string& text) {
    std::vector<int> codes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int byte = static_cast<unsigned char>(text[i]);
        const bool lead = table.spec->encoding == Encoding::ShiftJis &&
                          ((byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0);
        if (lead && i + 1 < text.size())
            codes.push_back(byte << 8 | static_cast<unsigned char>(text[++i]));
        else
            codes.push_back(byte);
    }
    return codes;
}

QImage DrawnByTable(const Table& table, const std::string& text, int width, int height,
                    int baseline) {
    QImage image = Blank(width, height);
    int pen = Margin * 64;
    const std::vector<int> codes = Split(table, text);
    std::size_t taken = 1;
    for (std::size_t at = 0; at < codes.size(); at += taken) {
        const Glyph* glyph = table.At(codes, at, &taken);
        if (!glyph) continue;
        const int rowBytes = (glyph->width + 7) / 8;
        const int x0 = (pen >> 6) + glyph->left; // the whole pixel the pen position reaches
        for (int y = 0; y < glyph->height; ++y)
            for (int x = 0; x < glyph->width; ++x)
                if (glyph->rows[std::size_t(y * rowBytes + x / 8)] & (0x80 >> (x % 8)))
                    image.setPixel(x0 + x, baseline + glyph->top + y, qRgb(0, 0, 0));
        pen += glyph->advance;
    }
    return image;
}

int TableWidth(const Table& table, const std::string& text) {
    int pen = 0;
    const std::vector<int> codes = Split(table, text);
    std::size_t taken = 1;
    for (std::size_t at = 0; at < codes.size(); at += taken)
        if (const Glyph* glyph = table.At(codes, at, &taken)) pen += glyph->advance;
    return (pen + 32) >> 6;
}

bool DrawnAlike(const Table& table, const std::vector<int>& codes) {
    const std::string text = BytesOf(codes);
    const QString shown = Decode(table.spec->encoding, text);
    const int width = QFontMetrics(table.face).horizontalAdvance(shown) + 2 * Margin + 32;
    const int height = table.height + 2 * Margin, baseline = Margin + table.ascent;
    return DrawnByQt(table.face, shown, width, height, baseline) ==
           DrawnByTable(table, text, width, height, baseline);
}

// Single codes, every pair of printable ASCII characters and texts as the program writes.
std::vector<std::string> Corpus(const Table& table) {
    std::vector<std::string> texts;
    for (const Glyph& glyph : table.glyphs)
        texts.push_back(BytesOf(glyph.code));
    for (int a = 0x20; a < 0x7F; ++a)
        for (int b = 0x20; b < 0x7F; ++b)
            texts.push_back({char(a), char(b)});
    for (const char* text :
         {"Ep(kV)=200.0; Alpha(mrad)=0.2; Cs(mm)=1.2; Cc(mm)=1.5",
          "dI/I=0.000001; dV/V=0.000002; dE(eV)=0.3; Defocus(nm)=60",
          "Phase CTF vs Specimen Frequency^-1", "Amplitude CTF*CTF vs Defocus", "(nm)",
          "Position :", "0.148148", "-1.3e-05", "Save As", "Print", "Copy", "Modes", "EM Models",
          "CTF(G^-1)", "CTF(DF)", "Wm", "0.125", "AVAWAYAT Te To LT"})
        texts.push_back(text);
    if (table.spec->encoding == Encoding::ShiftJis) {
        texts.push_back("\x82\x6C\x82\x72\x83\x53\x83\x56\x83\x62\x83\x4E");
        texts.push_back("Save \x83\x53 As \xB1\xB2");
    }
    return texts;
}

// Empty when the table draws and measures every text of the corpus as Qt does.
std::string Check(const Table& table) {
    const QFontMetrics metrics(table.face);
    for (const std::string& text : Corpus(table)) {
        const QString shown = Decode(table.spec->encoding, text);
        const int width = metrics.horizontalAdvance(shown);
        if (width != TableWidth(table, text))
            return "width of \"" + text + "\": Qt " + std::to_string(width) + ", table " +
                   std::to_string(TableWidth(table, text));
        const int imageWidth = width + 2 * Margin + 32, imageHeight = table.height + 2 * Margin;
        const int baseline = Margin + table.ascent;
        if (DrawnByQt(table.face, shown, imageWidth, imageHeight, baseline) !=
            DrawnByTable(table, text, imageWidth, imageHeight, baseline))
            return "pixels of \"" + text + "\"";
    }
    return {};
}

Table Measure(const FaceSpec& spec) {
    Table table{&spec, MakeFace(spec), 0, 0, 0, {}, {}};
    const QFontMetrics metrics(table.face);
    table.height = metrics.height();
    table.ascent = metrics.ascent();
    table.descent = metrics.descent();
    for (int code : CodesOf(spec.encoding))
        table.glyphs.push_back(Measure(table.face, spec.encoding, {code}));
    // Pairs that Qt does not draw glyph by glyph are ligatures; then threes that hold one.
    std::vector<int> bytes;
    for (const Glyph& glyph : table.glyphs)
        if (glyph.code <= 0xFF) bytes.push_back(glyph.code);
    std::vector<std::vector<int>> found;
    for (int a : bytes)
        for (int b : bytes)
            if (!DrawnAlike(table, {a, b})) found.push_back({a, b});
    const std::vector<std::vector<int>> pairs = found;
    for (const std::vector<int>& pair : pairs)
        table.ligatures.push_back(Measure(table.face, spec.encoding, pair));
    for (const std::vector<int>& pair : pairs)
        for (int c : bytes)
            for (const std::vector<int>& three :
                 {std::vector<int>{pair[0], pair[1], c}, std::vector<int>{c, pair[0], pair[1]}})
                if (!DrawnAlike(table, three)) found.push_back(three);
    table.ligatures.clear();
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const std::vector<int>& codes : found)
        table.ligatures.push_back(Measure(table.face, spec.encoding, codes));
    return table;
}

void WriteGlyph(std::ostream& out, const Glyph& glyph, std::size_t& bitsUsed,
                std::ostringstream& bits) {
    out << "{0x" << std::hex << glyph.code << std::dec << ", " << glyph.left << ", " << glyph.top
        << ", " << glyph.width << ", " << glyph.height << ", " << glyph.advance << ", " << bitsUsed
        << "}";
    for (std::uint8_t byte : glyph.rows) {
        bits << (bitsUsed % 16 == 0 ? "\n    " : " ") << int(byte) << ',';
        ++bitsUsed;
    }
}

void WriteTable(std::ostream& out, const Table& table, std::size_t& bitsUsed,
                std::ostringstream& bits) {
    out << "constexpr Glyph " << table.spec->name << "_glyphs[] = {\n";
    for (const Glyph& glyph : table.glyphs) {
        out << "    ";
        WriteGlyph(out, glyph, bitsUsed, bits);
        out << ",\n";
    }
    out << "};\n\nconstexpr Ligature " << table.spec->name << "_ligatures[] = {\n";
    for (const Glyph& ligature : table.ligatures) {
        out << "    {{0x" << std::hex << ligature.code;
        for (int code : ligature.more)
            out << ", 0x" << code;
        out << std::dec << "}, " << 1 + ligature.more.size() << ", ";
        WriteGlyph(out, ligature, bitsUsed, bits);
        out << "},\n";
    }
    out << "};\n\n";
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_glyph_tables <output .cpp>\n");
        return 2;
    }
    std::vector<Table> tables;
    for (const FaceSpec& spec : kFaces) {
        tables.push_back(Measure(spec));
        const std::string fault = Check(tables.back());
        if (!fault.empty()) {
            std::fprintf(stderr, "make_glyph_tables: %s does not reproduce Qt: %s\n", spec.name,
                         fault.c_str());
            return 1;
        }
        std::fprintf(stderr, "%s: %zu glyphs, %zu ligatures:", spec.name,
                     tables.back().glyphs.size(), tables.back().ligatures.size());
        for (const Glyph& ligature : tables.back().ligatures) {
            std::vector<int> codes{ligature.code};
            codes.insert(codes.end(), ligature.more.begin(), ligature.more.end());
            std::fprintf(stderr, " %s", BytesOf(codes).c_str());
        }
        std::fprintf(stderr, "\n");
    }
    std::ostringstream out;
    out << "// The glyph tables of the program's faces, written by tools/make_glyph_tables from\n"
           "// the installed fonts (DejaVu Sans, IPAGothic); not edited by hand.\n"
           "// clang-format off\n"
           "#include \"paint/glyph_tables.h\"\n\nnamespace {\n\n";
    std::size_t bitsUsed = 0;
    std::ostringstream bits;
    for (const Table& table : tables)
        WriteTable(out, table, bitsUsed, bits);
    out << "constexpr std::uint8_t glyph_bits[] = {" << bits.str() << "\n};\n\n"
        << "} // namespace\n\n"
        << "const GlyphFace glyphFaces[] = {\n";
    for (const Table& table : tables)
        out << "    {\"" << table.spec->name << "\", "
            << (table.spec->encoding == Encoding::ShiftJis ? "TextEncoding::ShiftJis"
                                                           : "TextEncoding::Latin1")
            << ", " << table.face.pixelSize() << ", " << table.height << ", " << table.ascent
            << ", " << table.descent << ", " << table.spec->name << "_glyphs, "
            << table.glyphs.size() << ", " << table.spec->name << "_ligatures, "
            << table.ligatures.size() << ", glyph_bits},\n";
    out << "};\n\nconst int glyphFaceCount = " << tables.size() << ";\n";
    std::ofstream(argv[1]) << out.str();
    return 0;
}
