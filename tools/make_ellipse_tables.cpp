// Writes the outlines of the small ellipses as the window drew them through Qt (unsmoothed,
// one-pixel pen), measured once for every box of 1 to 16 pixels a side, so that our own
// drawing of them gives the same pixels:
//
//   make_ellipse_tables <output .cpp>
//
// Each row holds at most a left and a right run of outline pixels and one run of fill,
// which covers the outline where they meet (the flattest boxes reach a pixel beyond their
// ends); the tool checks both against Qt, outline
// alone and outline with a fill, and refuses to write tables that do not reproduce it.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Largest = 16;
constexpr int Margin = 4;
const QRgb Pen = qRgb(0, 0, 0), Fill = qRgb(255, 0, 0), Paper = qRgb(255, 255, 255);

QImage DrawnByQt(int width, int height, bool filled) {
    QImage image(width + 2 * Margin, height + 2 * Margin, QImage::Format_RGB32);
    image.fill(Paper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QBrush(Pen), 0, Qt::SolidLine));
    painter.setBrush(filled ? QBrush(Fill) : QBrush(Qt::NoBrush));
    // A Qt outline covers its rectangle's right and bottom edges; the box's stop before.
    painter.drawEllipse(QRect(Margin, Margin, width, height).adjusted(0, 0, -1, -1));
    return image;
}

struct Row {
    int y = 0;
    int leftStart = 0, leftLength = 0, rightStart = 0, rightLength = 0;
    int fillStart = 0, fillLength = 0;
};

// The runs of one colour along a row of the box.
std::vector<std::pair<int, int>> RunsOf(const QImage& image, int y, int width, QRgb colour) {
    std::vector<std::pair<int, int>> runs;
    for (int x = -Margin; x < width + Margin; ++x) {
        if (image.pixel(Margin + x, Margin + y) != colour) continue;
        if (!runs.empty() && runs.back().first + runs.back().second == x)
            ++runs.back().second;
        else
            runs.emplace_back(x, 1);
    }
    return runs;
}

// The outline's runs and the fill's run of each row that has any, or nothing when a row
// holds more than two outline runs or more than one fill run.
std::optional<std::vector<Row>> Runs(const QImage& image, const QImage& filled, int width,
                                     int height) {
    std::vector<Row> rows;
    for (int y = -Margin; y < height + Margin; ++y) {
        const std::vector<std::pair<int, int>> runs = RunsOf(image, y, width, Pen);
        const std::vector<std::pair<int, int>> fill = RunsOf(filled, y, width, Fill);
        if (runs.size() > 2 || fill.size() > 1) return std::nullopt;
        if (runs.empty() && fill.empty()) continue;
        Row row;
        row.y = y;
        if (!fill.empty()) {
            row.fillStart = fill.front().first;
            row.fillLength = fill.front().second;
        }
        if (!runs.empty()) {
            row.leftStart = runs.front().first;
            row.leftLength = runs.front().second;
            row.rightStart = runs.back().first;
            row.rightLength = runs.size() == 2 ? runs.back().second : 0;
        }
        rows.push_back(row);
    }
    return rows;
}

QImage DrawnByTable(const std::vector<Row>& rows, int width, int height, bool filled) {
    QImage image(width + 2 * Margin, height + 2 * Margin, QImage::Format_RGB32);
    image.fill(Paper);
    for (const Row& row : rows) {
        for (int i = 0; i < row.leftLength; ++i)
            image.setPixel(Margin + row.leftStart + i, Margin + row.y, Pen);
        for (int i = 0; i < row.rightLength; ++i)
            image.setPixel(Margin + row.rightStart + i, Margin + row.y, Pen);
        for (int i = 0; filled && i < row.fillLength; ++i)
            image.setPixel(Margin + row.fillStart + i, Margin + row.y, Fill);
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ellipse_tables <output .cpp>\n");
        return 2;
    }
    std::ostringstream rows, shapes;
    int used = 0;
    for (int height = 1; height <= Largest; ++height)
        for (int width = 1; width <= Largest; ++width) {
            const std::optional<std::vector<Row>> runs = Runs(
                DrawnByQt(width, height, false), DrawnByQt(width, height, true), width, height);
            if (!runs ||
                DrawnByTable(*runs, width, height, false) != DrawnByQt(width, height, false) ||
                DrawnByTable(*runs, width, height, true) != DrawnByQt(width, height, true)) {
                std::fprintf(stderr, "make_ellipse_tables: the %dx%d ellipse is not runs a row\n",
                             width, height);
                return 1;
            }
            shapes << "    {" << used << ", " << runs->size() << "},\n";
            for (const Row& row : *runs) {
                rows << "    {" << row.y << ", " << row.leftStart << ", " << row.leftLength << ", "
                     << row.rightStart << ", " << row.rightLength << ", " << row.fillStart << ", "
                     << row.fillLength << "},\n";
                ++used;
            }
        }
    std::ostringstream out;
    out << "// The outlines of the small ellipses, written by tools/make_ellipse_tables; not "
           "edited\n"
           "// by hand.\n// clang-format off\n#include \"paint/ellipse_tables.h\"\n\nnamespace "
           "{\n\n"
        << "constexpr EllipseRun rows[] = {\n"
        << rows.str() << "};\n\n} // namespace\n\n"
        << "const int smallEllipseLargest = " << Largest << ";\n\n"
        << "const SmallEllipse smallEllipses[] = {\n"
        << shapes.str() << "};\n\n"
        << "const EllipseRun* const smallEllipseRows = rows;\n";
    std::ofstream(argv[1]) << out.str();
    return 0;
}
