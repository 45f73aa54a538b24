// Nearest-neighbour copies onto a context.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/stretch_copy.h"

namespace {

// Source offsets of the destination columns (or rows), -1 where the source has none.
std::vector<int> Samples(int count, int sourceStart, int sourceCount, int sourceLimit) {
    std::vector<int> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int at = sourceStart + int(std::int64_t(i) * sourceCount / count);
        samples[std::size_t(i)] = at >= 0 && at < sourceLimit ? at : -1;
    }
    return samples;
}

} // namespace

bool StretchImageOnto(DcObject& destination, const QRect& target, const QImage& source,
                      const QRect& from) {
    if (target.width() <= 0 || target.height() <= 0 || from.width() <= 0 || from.height() <= 0)
        return false;
    Canvas canvas(destination);
    if (!canvas.valid()) return false;
    // A shared copy: when source and destination are one image, the first write detaches the
    // destination, so this goes on reading the picture as it was before the copy.
    const QImage reading = source.convertToFormat(QImage::Format_RGB32);
    if (!canvas.image()) {
        // A page scales the picture itself: the print job keeps it at its own size, and
        // stores it losslessly, as a PDF writer would otherwise compress it as a photograph.
        QPainter& page = canvas.painter();
        page.setRenderHint(QPainter::SmoothPixmapTransform, false);
        page.setRenderHint(QPainter::LosslessImageRendering, true);
        page.drawImage(target, reading, from);
        return true;
    }
    const std::vector<int> columns =
        Samples(target.width(), from.x(), from.width(), reading.width());
    const std::vector<int> rows =
        Samples(target.height(), from.y(), from.height(), reading.height());
    // Samples grow with the column, so those with a source pixel are one run.
    const auto first = std::find_if(columns.begin(), columns.end(), [](int at) { return at >= 0; });
    const auto last = std::find_if(first, columns.end(), [](int at) { return at < 0; });
    const int skipped = int(first - columns.begin());
    std::vector<QRgb> line(std::size_t(last - first));
    for (std::size_t j = 0; j < rows.size(); ++j) {
        if (rows[j] < 0 || line.empty()) continue;
        const QRgb* pixels = reinterpret_cast<const QRgb*>(reading.constScanLine(rows[j]));
        std::transform(first, last, line.begin(), [&](int at) { return pixels[at]; });
        canvas.span(target.x() + skipped, target.y() + int(j), line.data(), int(line.size()));
    }
    return true;
}
