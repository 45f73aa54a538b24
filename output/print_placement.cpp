/*
 * Works out the printout's rectangle in printer dots: the width comes from the page and the zoom,
 * and the height follows from the window's shape.
 */
#include "output/print_placement.h"

namespace {
// 0.8 / 25.4: millimetres to inches, of which the picture takes 80 %.
constexpr double kShareOfPageInches = 0.03149606299212599;
} // namespace

// For a page 200 mm wide at 300 dots per inch and 100 %, width is 1889.76, so the picture is 1889
// dots wide and starts at 188. clientWidth divides and must be positive.
PrintPlacement PlacePrintout(const PrinterPage& page, int zoomPercent, int clientWidth,
                             int clientHeight) {
    const double width = page.widthMm * kShareOfPageInches * page.dotsPerInchX * zoomPercent * 0.01;
    const double heightLimit =
        page.heightMm * kShareOfPageInches * page.dotsPerInchY * zoomPercent * 0.01;
    const double height = clientHeight * width / clientWidth;
    return PrintPlacement{int(0.1 * width), int(0.1 * heightLimit), int(width), int(height),
                          !(heightLimit < height)};
}
