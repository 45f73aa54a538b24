// Nearest-neighbour copies onto a context.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "gdi/canvas.h"
#include "gdi/stretch_copy.h"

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

bool StretchImageOnto(DcObject& destination, const PixelRect& target, const Surface& source,
                      const PixelRect& from) {
    const int width = target.right - target.left, height = target.bottom - target.top;
    const int fromWidth = from.right - from.left, fromHeight = from.bottom - from.top;
    if (width <= 0 || height <= 0 || fromWidth <= 0 || fromHeight <= 0) return false;
    Canvas canvas(destination);
    if (!canvas.valid()) return false;
    if (PrintPage* page = canvas.page()) {
        page->DrawPicture(target, source, from);
        return true;
    }
    // When source and destination are one surface, the copy reads the picture as it was.
    const Surface copy = &source == canvas.surface() ? source : Surface();
    const Surface& reading = copy.Empty() ? source : copy;
    const std::vector<int> columns = Samples(width, from.left, fromWidth, reading.Width());
    const std::vector<int> rows = Samples(height, from.top, fromHeight, reading.Height());
    // Samples grow with the column, so those with a source pixel are one run.
    const auto first = std::find_if(columns.begin(), columns.end(), [](int at) { return at >= 0; });
    const auto last = std::find_if(first, columns.end(), [](int at) { return at < 0; });
    const int skipped = int(first - columns.begin());
    std::vector<Pixel> line(std::size_t(last - first));
    for (std::size_t j = 0; j < rows.size(); ++j) {
        if (rows[j] < 0 || line.empty()) continue;
        const Pixel* pixels = reading.Row(rows[j]);
        std::transform(first, last, line.begin(), [&](int at) { return pixels[at]; });
        canvas.span(target.left + skipped, target.top + int(j), line.data(), int(line.size()));
    }
    return true;
}
