// Draws the program's pictures (the window icon, the model-dialog icon, the splash bitmap
// and the icon-bar buttons) and writes each as a 16-colour Windows bitmap file, together
// with a C++ source that embeds them as resources; and the window icon as PNG files in the
// sizes of the desktop's icon theme.
//
//   make_pictures <output folder>
//
// The program's pictures are drawn without antialiasing in the 16 colours of the standard
// palette, so the output is the same on every run; only the larger desktop icons are
// antialiased.
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "paint/four_bit_bmp.h"
#include "paint/standard_colours.h"

namespace {

// The standard 16-colour table, in the order the bitmap files carry it.
enum Colour {
    Black,
    DarkRed,
    DarkGreen,
    DarkYellow,
    DarkBlue,
    DarkMagenta,
    DarkCyan,
    LightGrey,
    DarkGrey,
    Red,
    Green,
    Yellow,
    Blue,
    Magenta,
    Cyan,
    White,
    None // no fill or no edge
};

// The standard colours, in the order of the Colour names; QRgb and Pixel share one layout.
const std::array<Pixel, StandardColourCount>& kPalette = StandardColours();

QColor Qc(Colour c) {
    return QColor::fromRgb(kPalette[c]);
}

// ---------------------------------------------------------------------------------------
// Drawing surface

// A picture being drawn. In outline mode (the inactive buttons) fills are left out and
// every edge and line is drawn in one ink, so a face becomes its own line drawing.
class Canvas {
  public:
    Canvas(int width, int height, bool outline = false)
        : image_(width, height, QImage::Format_ARGB32), outline_(outline) {
        image_.fill(Qt::transparent);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QImage& image() { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    void pixel(int x, int y, Colour c) {
        if (x >= 0 && y >= 0 && x < width() && y < height())
            image_.setPixel(x, y, kPalette[Ink(c)]);
    }
    void fill(Colour c) { image_.fill(Qc(c)); }

    // Inclusive corners. The fill covers the whole rectangle, the edge its outer ring.
    void rect(int x0, int y0, int x1, int y1, Colour fillColour, Colour edge = None) {
        if (!outline_ && fillColour != None)
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    pixel(x, y, fillColour);
        if (edge != None || outline_) {
            const Colour e = edge != None ? edge : fillColour;
            for (int x = x0; x <= x1; ++x) {
                pixel(x, y0, e);
                pixel(x, y1, e);
            }
            for (int y = y0; y <= y1; ++y) {
                pixel(x0, y, e);
                pixel(x1, y, e);
            }
        }
    }

    void line(int x0, int y0, int x1, int y1, Colour c) {
        // Bresenham, both end points painted.
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            pixel(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

    void polygon(const QPolygon& points, Colour fillColour, Colour edge = None) {
        if (!outline_ && fillColour != None) {
            QPainter p(&image_);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(Qt::NoPen);
            p.setBrush(Qc(fillColour));
            // Fill the pixel centres inside the outline.
            QPolygonF centred;
            for (const QPoint& pt : points)
                centred << QPointF(pt.x() + 0.5, pt.y() + 0.5);
            p.drawPolygon(centred);
        }
        if (edge != None || outline_) {
            const Colour e = edge != None ? edge : fillColour;
            for (int i = 0; i < points.size(); ++i) {
                const QPoint& a = points[i];
                const QPoint& b = points[(i + 1) % points.size()];
                line(a.x(), a.y(), b.x(), b.y(), e);
            }
        }
    }

    // A curve y = f(x) over the columns x0..x1, sampled finely and joined, so that steep
    // parts stay connected.
    void curve(int x0, int x1, const std::function<double(double)>& f, Colour c) {
        int lastX = x0, lastY = int(std::lround(f(x0)));
        for (int step = 1; step <= (x1 - x0) * 8; ++step) {
            const double x = x0 + step / 8.0;
            const int px = int(std::lround(x)), py = int(std::lround(f(x)));
            if (px != lastX || py != lastY) {
                line(lastX, lastY, px, py, c);
                lastX = px;
                lastY = py;
            }
        }
    }

    // Pixel art: one text row per pixel row; 'K' black, 'W' white, 'L' light grey, 'G' dark
    // grey, 'B' dark blue, 'C' cyan, 'T' dark cyan, 'R' red, 'N' green; anything else is left
    // clear. In outline mode only the black pixels, the sprite's outlines, are drawn.
    void sprite(int x0, int y0, std::initializer_list<const char*> rows) {
        int y = y0;
        for (const char* row : rows) {
            for (int x = 0; row[x] != 0; ++x) {
                const Colour c = SpriteColour(row[x]);
                if (c != None && (!outline_ || c == Black)) pixel(x0 + x, y, c);
            }
            ++y;
        }
    }

  private:
    static Colour SpriteColour(char ch) {
        switch (ch) {
        case 'K': return Black;
        case 'W': return White;
        case 'L': return LightGrey;
        case 'G': return DarkGrey;
        case 'B': return DarkBlue;
        case 'C': return Cyan;
        case 'T': return DarkCyan;
        case 'R': return Red;
        case 'N': return Green;
        default: return None;
        }
    }
    Colour Ink(Colour c) const { return outline_ ? DarkGrey : c; }

    QImage image_;
    bool outline_;
};

// Draws glyph over base at (dx, dy), taking only its painted pixels.
void Overlay(QImage& base, const QImage& glyph, int dx, int dy, const QRect& clip) {
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x) {
            const QRgb p = glyph.pixel(x, y);
            if (qAlpha(p) == 0) continue;
            const QPoint at(x + dx, y + dy);
            if (clip.contains(at)) base.setPixel(at, p | 0xFF000000);
        }
}

// Same, but every painted pixel in one colour.
void OverlayAs(QImage& base, const QImage& glyph, int dx, int dy, const QRect& clip, Colour c) {
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x) {
            if (qAlpha(glyph.pixel(x, y)) == 0) continue;
            const QPoint at(x + dx, y + dy);
            if (clip.contains(at)) base.setPixel(at, kPalette[c]);
        }
}

// ---------------------------------------------------------------------------------------
// The icon-bar button faces. Each draws into a canvas the size of its button; the glyph
// keeps inside x 3..28, y 2..16 so that it fits the frame also when pressed.

using FaceDrawer = std::function<void(Canvas&)>;

// A right-pointing block arrow with its tip at (tipX, midY).
QPolygon RightArrow(int tailX, int tipX, int midY) {
    const int neck = tipX - 4;
    return QPolygon({QPoint(tailX, midY - 1), QPoint(neck, midY - 1), QPoint(neck, midY - 4),
                     QPoint(tipX, midY), QPoint(neck, midY + 4), QPoint(neck, midY + 1),
                     QPoint(tailX, midY + 1)});
}

void DrawSaveAsFace(Canvas& c) {
    // Floppy disk with a cut corner, metal shutter and label; the arrow goes into it.
    c.polygon(
        QPolygon({QPoint(13, 2), QPoint(26, 2), QPoint(27, 3), QPoint(27, 16), QPoint(13, 16)}),
        DarkBlue, Black);
    c.rect(16, 2, 23, 6, LightGrey, Black);
    c.rect(20, 3, 21, 5, DarkBlue);
    c.rect(15, 9, 25, 16, White, Black);
    c.line(17, 11, 23, 11, DarkGrey);
    c.line(17, 13, 23, 13, DarkGrey);
    c.polygon(RightArrow(3, 11, 9), Magenta, DarkMagenta);
}

void DrawPrintFace(Canvas& c) {
    // Sheet in the feeder, the printer body with its slot and lamp, and the output tray.
    c.rect(10, 2, 21, 8, White, Black);
    c.line(12, 4, 19, 4, DarkGrey);
    c.line(12, 6, 17, 6, DarkGrey);
    c.polygon(QPolygon({QPoint(6, 8), QPoint(25, 8), QPoint(27, 10), QPoint(27, 14), QPoint(4, 14),
                        QPoint(4, 10)}),
              DarkGrey, Black);
    c.line(6, 9, 25, 9, LightGrey);
    c.line(8, 12, 20, 12, Black);
    c.pixel(24, 11, Green);
    c.pixel(25, 11, Green);
    c.rect(7, 14, 24, 16, White, Black);
}

void DrawCopyFace(Canvas& c) {
    // A written sheet with a folded corner and the arrow of the copy leaving it.
    c.polygon(QPolygon({QPoint(5, 2), QPoint(12, 2), QPoint(16, 6), QPoint(16, 16), QPoint(5, 16)}),
              White, Black);
    c.line(12, 2, 12, 6, Black);
    c.line(12, 6, 16, 6, Black);
    for (int y = 8; y <= 14; y += 2)
        c.line(7, y, y == 14 ? 11 : 14, y, DarkBlue);
    c.line(7, 4, 10, 4, DarkBlue);
    c.polygon(RightArrow(18, 27, 9), Magenta, DarkMagenta);
}

void DrawModeFace(Canvas& c) {
    c.rect(7, 2, 15, 10, Red, Black);
    c.rect(12, 5, 20, 13, Green, Black);
    c.rect(17, 8, 25, 16, Blue, Black);
}

// The small CTF against 1/g: the zero line, the blue envelope and the red oscillation.
void DrawCtfgFace(Canvas& c) {
    const double x0 = 3, x1 = 28, mid = 9, amplitude = 7;
    auto t = [&](double x) { return (x - x0) / (x1 - x0); };
    auto envelope = [&](double x) { return amplitude * std::exp(-std::pow(t(x) / 0.62, 2)); };
    auto ctf = [&](double x) {
        const double u = t(x);
        return envelope(x) * std::sin(3.1 * 3.14159265 * u * u + 5.2 * u);
    };
    c.line(3, 9, 28, 9, DarkGrey);
    c.line(3, 2, 3, 16, DarkGrey);
    c.curve(
        4, 28, [&](double x) { return mid - envelope(x); }, Blue);
    c.curve(
        4, 28, [&](double x) { return mid + envelope(x); }, Blue);
    c.curve(
        4, 28, [&](double x) { return mid - ctf(x); }, Red);
}

void DrawModelFace(Canvas& c) {
    // Gun, column with lens rings, viewing chamber with binocular, beside a small monitor,
    // all on the console desk.
    c.sprite(3, 2,
             {
                 ".......KKKKKK.............",
                 "......KWWGGGGK............",
                 "......KWGGGGGK............",
                 "......KKKKKKKK............",
                 ".......KWGGGK.............",
                 ".....KKKKKKKKKK...........",
                 ".....KWWWGGGGGK...KKKKKKKK",
                 ".....KKKKKKKKKK...KBBBBBBK",
                 ".......KWGGGK.....KBCBBBBK",
                 "..KK...KWGGGK.....KCBCBCBK",
                 "...KKKKKKKKKKKK...KBBBCBBK",
                 "....KKWTTTTTTGK...KKKKKKKK",
                 "KKKKKKKKKKKKKKKKKKKKKKKKKK",
                 "KWWWWWWWWWWWWWWWWWWWWWWWWK",
                 "KKKKKKKKKKKKKKKKKKKKKKKKKK",
             });
}

// CTF against defocus: the envelope is a diamond about the middle, the oscillation keeps
// its period.
void DrawCtfdfFace(Canvas& c) {
    const double x0 = 3, x1 = 28, mid = 9, amplitude = 7;
    const double centre = (x0 + x1) / 2, half = (x1 - x0) / 2;
    auto envelope = [&](double x) { return amplitude * (1 - std::abs(x - centre) / half); };
    auto ctf = [&](double x) {
        return envelope(x) * std::cos(2 * 3.14159265 * (x - centre) / 6.5);
    };
    c.line(3, 9, 28, 9, DarkGrey);
    c.curve(
        3, 28, [&](double x) { return mid - envelope(x); }, Blue);
    c.curve(
        3, 28, [&](double x) { return mid + envelope(x); }, Blue);
    c.curve(
        3, 28, [&](double x) { return mid - ctf(x); }, Red);
}

void DrawNoFace(Canvas&) {}

// ---------------------------------------------------------------------------------------
// Button frames

enum class ButtonState { Up, Down, Inactive };

// Raised: light top-left edge, dark bottom-right edge two pixels deep.
void RaisedFrame(Canvas& c) {
    const int r = c.width() - 1, b = c.height() - 1;
    c.fill(LightGrey);
    c.line(0, 0, r - 1, 0, White);
    c.line(0, 0, 0, b - 1, White);
    c.line(0, b, r, b, Black);
    c.line(r, 0, r, b, Black);
    c.line(1, b - 1, r - 1, b - 1, DarkGrey);
    c.line(r - 1, 1, r - 1, b - 1, DarkGrey);
}

// Pressed: a dark frame all round with a shadow inside its top-left.
void PressedFrame(Canvas& c) {
    const int r = c.width() - 1, b = c.height() - 1;
    c.fill(LightGrey);
    c.rect(0, 0, r, b, None, Black);
    c.line(1, 1, r - 1, 1, DarkGrey);
    c.line(1, 1, 1, b - 1, DarkGrey);
}

QImage Button(int width, int height, ButtonState state, const FaceDrawer& face) {
    Canvas button(width, height);
    const QRect inside(2, 2, width - 4, height - 4);
    if (state == ButtonState::Down) {
        PressedFrame(button);
        Canvas glyph(width, height);
        face(glyph);
        Overlay(button.image(), glyph.image(), 1, 1, inside);
    } else if (state == ButtonState::Up) {
        RaisedFrame(button);
        Canvas glyph(width, height);
        face(glyph);
        Overlay(button.image(), glyph.image(), 0, 0, inside);
    } else {
        // Grey lines etched into the face: a white copy one pixel down and right.
        RaisedFrame(button);
        Canvas glyph(width, height, true);
        face(glyph);
        OverlayAs(button.image(), glyph.image(), 1, 1, inside, White);
        OverlayAs(button.image(), glyph.image(), 0, 0, inside, DarkGrey);
    }
    return button.image();
}

QImage WhiteField(int width, int height) {
    Canvas c(width, height);
    c.fill(White);
    return c.image();
}

// ---------------------------------------------------------------------------------------
// Text

QFont BoldSans(int pixelSize) {
    static const bool loaded = [] {
        // Prefer the font file itself, so that the drawing does not depend on what
        // fontconfig would substitute.
        QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        return true;
    }();
    (void)loaded;
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void Text(QImage& image, const QFont& font, int centreX, int top, const QString& text,
          Colour colour) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(Qc(colour));
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    p.drawText(centreX - width / 2, top + metrics.ascent(), text);
}

// ---------------------------------------------------------------------------------------
// The phase CTF of the sample plot: the program's own model with its default instrument
// (200 kV, Alpha 0.2 mrad, Cs 1.2 mm, Cc 1.5 mm, dI/I 1e-6, dV/V 2e-6, dE 0.3 eV) at the
// Scherzer defocus of that instrument, 65.8212 nm, which shows the wide first pass band.

struct SampleCtf {
    double lambda, q0, csNm, delta, df = 65.8212;
    SampleCtf() {
        const double eo = 200, alpha = 0.2, cs = 1.2, cc = 1.5, dI = 1e-6, dV = 2e-6, dE = 0.3;
        lambda = 0.03877 / std::sqrt(eo + eo * (eo * 0.000978));
        q0 = alpha / (lambda * 1000);
        csNm = cs * 1000000;
        const double h = dI * 1000000, v = dV * 1000000, e = dE * 1000 / eo;
        delta = std::sqrt(4 * h * h + v * v + e * e) * cc;
    }
    // Envelope and phase CTF, both as T / 2.
    void At(double g, double& envelope, double& ctf) const {
        const double pi = 3.141592654, l2 = lambda * lambda, g2 = g * g;
        const double d = 1 + pi * pi * l2 * q0 * q0 * delta * delta * g2;
        const double a = csNm * l2 * g2 - df;
        const double ej = std::exp(-pi * pi * q0 * q0 * a * a * l2 * g2 / d);
        const double ed = std::exp(-pi * pi * l2 * delta * delta * g2 * g2 / (4 * d));
        const double chi = pi * (0.5 * csNm * lambda * l2 * g2 * g2 - df * lambda * g2);
        envelope = ej * ed;
        ctf = envelope * std::sin(chi);
    }
};

// Grid lines of a plot that is linear in g but marked at round values of 1/g.
struct PlotBox {
    int left, top, right, bottom;
    double gHigh;
    int X(double g) const { return left + int(std::lround((right - left) * g / gHigh)); }
    int Mid() const { return (top + bottom) / 2; }
};

enum class Dash { Solid, Dashed, Dotted };

void VerticalGridLine(Canvas& c, const PlotBox& box, int x, Dash dash, Colour colour) {
    for (int y = box.top; y <= box.bottom; ++y) {
        const int k = y - box.top;
        const bool on = dash == Dash::Solid || (dash == Dash::Dotted && k % 2 == 0) ||
                        (dash == Dash::Dashed && k % 6 < 4);
        if (on) c.pixel(x, y, colour);
    }
}

void HorizontalGridLine(Canvas& c, const PlotBox& box, int y, Dash dash, Colour colour) {
    for (int x = box.left; x <= box.right; ++x) {
        const int k = x - box.left;
        const bool on = dash == Dash::Solid || (dash == Dash::Dotted && k % 2 == 0) ||
                        (dash == Dash::Dashed && k % 6 < 4);
        if (on) c.pixel(x, y, colour);
    }
}

// The grid of the program's CTF(1/g) graph, for g from 0 to gHigh: a solid line at each
// decade of 1/g, dashed at its half, dotted at the other tenths, and the finer lines
// 0.19 ... 0.11 of the last decade.
void CtfGrid(Canvas& c, const PlotBox& box, Colour solid, Colour light) {
    const double tenths[] = {0.9, 0.8, 0.7, 0.6, 0.4, 0.3, 0.2};
    for (double decade = 10; decade >= 0.1; decade /= 10) { // 1/g = decade
        auto mark = [&](double inverse, Dash dash, Colour colour) {
            const double g = 1 / inverse;
            if (g >= box.gHigh) return;
            const int x = box.X(g);
            if (x > box.left + 3 && x < box.right) VerticalGridLine(c, box, x, dash, colour);
        };
        mark(decade, Dash::Solid, solid);
        mark(decade * 0.5, Dash::Dashed, solid);
        for (double t : tenths)
            mark(decade * t, Dash::Dotted, light);
        if (decade < 0.5)
            for (int k = 19; k >= 11; --k)
                mark(decade * k / 10, k == 15 ? Dash::Dashed : Dash::Dotted, light);
    }
    for (int i = 0; i <= 4; ++i)
        HorizontalGridLine(c, box, box.top + (box.bottom - box.top) * i / 4, Dash::Solid, solid);
    for (int i = 0; i < 4; ++i)
        HorizontalGridLine(c, box, box.top + (box.bottom - box.top) * (2 * i + 1) / 8, Dash::Dotted,
                           light);
}

// Envelope (and its mirror) in blue, the CTF in red; T = 2 v = +-2 comes a little inside
// the frame so that the curve does not run along it.
void CtfCurves(Canvas& c, const PlotBox& box) {
    const SampleCtf model;
    const double half = (box.bottom - box.top) / 2.0 * 0.88;
    auto g = [&](double x) { return (x - box.left) * box.gHigh / (box.right - box.left); };
    auto envelopeAt = [&](double x) {
        double e, t;
        model.At(g(x), e, t);
        return e;
    };
    auto ctfAt = [&](double x) {
        double e, t;
        model.At(g(x), e, t);
        return t;
    };
    const int mid = box.Mid();
    // Kept one pixel inside the frame: the envelope starts at the full height.
    auto clampY = [&](double y) { return std::clamp(y, box.top + 1.0, box.bottom - 1.0); };
    c.curve(
        box.left + 1, box.right - 1, [&](double x) { return clampY(mid - half * envelopeAt(x)); },
        Blue);
    c.curve(
        box.left + 1, box.right - 1, [&](double x) { return clampY(mid + half * envelopeAt(x)); },
        Blue);
    c.curve(
        box.left + 1, box.right - 1, [&](double x) { return clampY(mid - half * ctfAt(x)); }, Red);
}

// The infinity sign under the open left end, drawn by hand: the font's one falls apart
// without antialiasing at this size.
void Infinity(Canvas& c, int centreX, int top) {
    static const char* const rows[] = {
        "..###...###..", ".##..#.#..##.", "##....#....##",
        "##....#....##", ".##..#.#..##.", "..###...###..",
    };
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 13; ++x)
            if (rows[y][x] == '#') c.pixel(centreX - 6 + x, top + y, Black);
}

// ---------------------------------------------------------------------------------------
// The splash picture and the icons

QImage Splash() {
    Canvas c(253, 187);
    c.fill(Yellow);
    // Dark-blue border with a thin yellow gap and an inner line.
    c.rect(0, 0, 252, 186, DarkBlue, None);
    c.rect(3, 3, 249, 183, Yellow, None);
    c.rect(5, 5, 247, 181, None, DarkBlue);

    // Title, as large as fits.
    const QString title = "Contrast Transfer Function";
    int size = 20;
    while (size > 8 && QFontMetrics(BoldSans(size)).horizontalAdvance(title) > 226)
        --size;
    Text(c.image(), BoldSans(size), 126, 11, title, Black);

    const PlotBox box{22, 38, 230, 146, 10};
    c.rect(box.left, box.top, box.right, box.bottom, White, None);
    CtfGrid(c, box, DarkGrey, LightGrey);
    CtfCurves(c, box);
    c.rect(box.left, box.top, box.right, box.bottom, None, Black);

    // 1/g labels in nm under the axis; the unit below them in the middle.
    const QFont labels = BoldSans(10);
    const int row = box.bottom + 4;
    Infinity(c, box.left, row + 3);
    struct Label {
        double inverse;
        const char* text;
    };
    for (const Label& l : {Label{1, "1"}, Label{0.5, "0.5"}, Label{0.3, "0.3"}, Label{0.2, "0.2"},
                           Label{0.15, "0.15"}, Label{0.1, "0.1"}}) {
        const int x = l.inverse == 0.1 ? box.right : box.X(1 / l.inverse);
        Text(c.image(), labels, x, row, l.text, Black);
        c.line(x, box.bottom + 1, x, box.bottom + 2, Black);
    }
    Text(c.image(), labels, (box.left + box.right) / 2, row + 14, "(nm)", Black);
    return c.image();
}

// Window icon: the splash picture's colours around a small plot of the curve. One drawing
// in the pixel grid of the 32-pixel icon, done pixel by pixel on a Canvas and as smooth
// shapes on a SmoothSurface for the larger sizes of the desktop's icon theme.
template <typename Surface> void DrawWindowIcon(Surface& c) {
    c.fill(Yellow);
    c.rect(0, 0, 31, 31, None, DarkBlue);
    c.rect(1, 1, 30, 30, None, DarkBlue);
    c.rect(4, 4, 27, 26, White, Black);
    const int mid = 15;
    for (int x = 5; x <= 26; x += 2) {
        c.pixel(x, 10, LightGrey);
        c.pixel(x, 20, LightGrey);
    }
    for (int y = 5; y <= 25; y += 2) {
        c.pixel(11, y, LightGrey);
        c.pixel(19, y, LightGrey);
    }
    c.line(5, mid, 26, mid, DarkGrey);
    // An oscillation that quickens while its envelope dies away, as a CTF does.
    const double amplitude = 9;
    auto t = [](double x) { return (x - 5) / 21; };
    auto envelope = [&](double x) { return amplitude * std::exp(-std::pow(t(x) / 0.7, 2)); };
    auto ctf = [&](double x) {
        const double u = t(x);
        return envelope(x) * std::sin(3.14159265 * (4 * u * u + 0.6 * u));
    };
    c.curve(
        5, 26, [&](double x) { return mid - envelope(x); }, Blue);
    c.curve(
        5, 26, [&](double x) { return mid + envelope(x); }, Blue);
    c.curve(
        5, 26, [&](double x) { return mid - ctf(x); }, Red);
}

// The 32-pixel grid of the icon drawing scaled to a larger square: a pixel of the grid
// becomes a unit square, rectangles and their one-unit edges stay on whole units (sharp at
// whole multiples of 32), lines and curves are antialiased strokes through the units'
// centres, and single pixels become round dots.
class SmoothSurface {
  public:
    explicit SmoothSurface(int size) : image_(size, size, QImage::Format_ARGB32) {
        image_.fill(Qt::transparent);
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.scale(size / 32.0, size / 32.0);
    }
    SmoothSurface(const SmoothSurface&) = delete;
    SmoothSurface& operator=(const SmoothSurface&) = delete;

    QImage image() {
        painter_.end();
        return image_;
    }

    void fill(Colour c) { painter_.fillRect(QRectF(0, 0, 32, 32), Qc(c)); }
    void rect(int x0, int y0, int x1, int y1, Colour fillColour, Colour edge) {
        const QRectF area(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        if (fillColour != None) painter_.fillRect(area, Qc(fillColour));
        if (edge == None) return;
        QPainterPath ring;
        ring.addRect(area);
        ring.addRect(area.adjusted(1, 1, -1, -1));
        painter_.fillPath(ring, Qc(edge));
    }
    void pixel(int x, int y, Colour c) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(Qc(c));
        painter_.drawEllipse(QPointF(x + 0.5, y + 0.5), kDotRadius, kDotRadius);
    }
    void line(int x0, int y0, int x1, int y1, Colour c) {
        painter_.setPen(Stroke(c));
        painter_.drawLine(QPointF(x0 + 0.5, y0 + 0.5), QPointF(x1 + 0.5, y1 + 0.5));
    }
    void curve(int x0, int x1, const std::function<double(double)>& f, Colour c) {
        QPolygonF points;
        for (int step = 0; step <= (x1 - x0) * kCurveSteps; ++step) {
            const double x = x0 + double(step) / kCurveSteps;
            points << QPointF(x + 0.5, f(x) + 0.5);
        }
        painter_.setPen(Stroke(c));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPolyline(points);
    }

  private:
    static constexpr double kStrokeWidth = 0.8; // of a unit: a line stays a line, not a bar
    static constexpr double kDotRadius = 0.35;
    static constexpr int kCurveSteps = 16;

    static QPen Stroke(Colour c) {
        return QPen(Qc(c), kStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }

    QImage image_;
    QPainter painter_;
};

QImage WindowIcon() {
    Canvas c(32, 32);
    DrawWindowIcon(c);
    return c.image();
}

// The window icon for the desktop at size x size pixels.
QImage DesktopIcon(int size) {
    if (size == 32) return WindowIcon();
    SmoothSurface c(size);
    DrawWindowIcon(c);
    return c.image();
}

// Model-dialog icon: a grey microscope column on its console with a small monitor.
QImage MicroscopeIcon() {
    Canvas c(32, 32);
    c.fill(LightGrey);
    // Column: gun housing, tank, tube with lens rings, viewing chamber with binocular.
    c.rect(8, 1, 15, 4, DarkGrey, Black);
    c.line(9, 2, 14, 2, LightGrey);
    c.rect(10, 5, 13, 20, White, Black);
    c.line(12, 6, 12, 19, LightGrey);
    for (int y : {7, 11, 15}) {
        c.rect(8, y, 15, y + 2, DarkGrey, Black);
        c.line(9, y + 1, 14, y + 1, LightGrey);
    }
    c.rect(6, 19, 17, 23, DarkGrey, Black);
    c.line(7, 20, 16, 20, LightGrey);
    c.rect(8, 21, 15, 22, DarkCyan); // viewing window
    c.line(2, 18, 5, 20, Black);
    c.line(2, 19, 5, 21, Black);
    // Console desk and its front.
    c.rect(1, 24, 30, 25, LightGrey, Black);
    c.line(2, 24, 29, 24, White);
    c.rect(2, 26, 29, 30, DarkGrey, Black);
    c.line(4, 28, 8, 28, LightGrey);
    c.line(23, 28, 27, 28, LightGrey);
    c.pixel(15, 28, Green);
    // Monitor on the desk with a trace on its screen.
    c.rect(19, 11, 30, 21, DarkGrey, Black);
    c.rect(20, 12, 29, 19, DarkBlue, Black);
    c.curve(
        21, 28, [](double x) { return 16 - 2.5 * std::sin((x - 21) * 0.9); }, Cyan);
    c.rect(23, 22, 26, 23, DarkGrey, Black);
    return c.image();
}

// ---------------------------------------------------------------------------------------
// Output

// The picture as the program keeps it; QRgb and Pixel share one layout.
Surface SurfaceOf(const QImage& image) {
    Surface surface(image.width(), image.height(), PixelOf(0, 0, 0));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            surface.Row(y)[x] = OpaquePixel(image.pixel(x, y) & 0xFFFFFF);
    return surface;
}

constexpr std::array kDesktopIconSizes{32, 64, 128, 256};

struct Picture {
    std::string resourceName; // as the program asks for it
    std::string fileName;     // without the folder
    bool icon;
    QImage image;
};

std::vector<Picture> AllPictures() {
    std::vector<Picture> pictures;
    pictures.push_back({"ICON_1", "ICON_1.bmp", true, WindowIcon()});
    pictures.push_back({"#162", "icon162.bmp", true, MicroscopeIcon()});
    pictures.push_back({"IBMP_1", "IBMP_1.bmp", false, Splash()});

    struct Face {
        const char* name;
        int width;
        FaceDrawer draw;
    };
    const std::vector<Face> faces{
        {"Gap", 16, DrawNoFace},      {"SaveAs", 32, DrawSaveAsFace}, {"Print", 32, DrawPrintFace},
        {"Copy", 32, DrawCopyFace},   {"Mode", 32, DrawModeFace},     {"CTFg", 32, DrawCtfgFace},
        {"Model", 32, DrawModelFace}, {"CTFdf", 32, DrawCtfdfFace},
    };
    const std::pair<const char*, ButtonState> states[] = {
        {"Up", ButtonState::Up}, {"Dn", ButtonState::Down}, {"In", ButtonState::Inactive}};
    for (const Face& face : faces)
        for (const auto& [suffix, state] : states) {
            const std::string name = std::string(face.name) + suffix;
            pictures.push_back(
                {name, name + ".bmp", false, Button(face.width, 20, state, face.draw)});
        }
    for (const auto& [suffix, state] : states) {
        const std::string name = std::string("Space") + suffix;
        pictures.push_back({name, name + ".bmp", false, WhiteField(1280, 20)});
    }
    return pictures;
}

std::string Identifier(const std::string& resourceName) {
    std::string id = "k";
    for (char ch : resourceName)
        id += (std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
    return id;
}

std::string EmbeddingSource(const std::vector<Picture>& pictures,
                            const std::vector<std::string>& files) {
    std::ostringstream s;
    s << "// Generated by tools/make_pictures at build time; do not edit.\n"
         "#include \"resources/resource_parts.h\"\n\n"
         "namespace {\n\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        s << "constexpr unsigned char " << Identifier(pictures[i].resourceName) << "[] = {";
        for (std::size_t k = 0; k < files[i].size(); ++k) {
            if (k % 16 == 0) s << "\n   ";
            char hex[8];
            std::snprintf(hex, sizeof hex, " 0x%02X,", static_cast<unsigned char>(files[i][k]));
            s << hex;
        }
        s << "\n};\n\n";
    }
    for (bool icons : {false, true}) {
        s << "constexpr PictureResource " << (icons ? "kIcons" : "kBitmaps") << "[] = {\n";
        for (const Picture& p : pictures)
            if (p.icon == icons) {
                const std::string id = Identifier(p.resourceName);
                s << "    {\"" << p.resourceName << "\", " << id << ", sizeof " << id << "},\n";
            }
        s << "};\n\n";
    }
    s << "} // namespace\n\n"
         "std::span<const PictureResource> ProgramBitmaps() { return kBitmaps; }\n"
         "std::span<const PictureResource> ProgramIcons() { return kIcons; }\n";
    return s.str();
}

bool WriteFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <output folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const std::string folder = argv[1];

    const std::vector<Picture> pictures = AllPictures();
    std::vector<std::string> files;
    for (const Picture& p : pictures) {
        files.push_back(FourBitBmpFile(SurfaceOf(p.image)));
        if (!WriteFile(folder + "/" + p.fileName, files.back().data(), files.back().size())) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", p.fileName.c_str());
            return 1;
        }
    }
    // The window icon in the sizes of the desktop's icon theme.
    for (const int size : kDesktopIconSizes) {
        const std::string name = "orvalis-" + std::to_string(size) + ".png";
        if (!DesktopIcon(size).save(QString::fromStdString(folder + "/" + name), "PNG")) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    const std::string source = EmbeddingSource(pictures, files);
    if (!WriteFile(folder + "/pictures.cpp", source.data(), source.size())) {
        std::fprintf(stderr, "make_pictures: cannot write pictures.cpp\n");
        return 1;
    }
    return 0;
}
