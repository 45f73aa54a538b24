/*
 * Runs PlacePrintout over a table of printer pages, zoom factors and window sizes and compares the
 * returned placement with the one stored in the row. A row becomes one test, whose name comes from
 * the row itself. The fields are checked with EXPECT, so one wrong value doesn't hide the others.
 */
#include <gtest/gtest.h>

#include "output/print_placement.h"

namespace {

struct PlacementCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores.
    const char* name;
    PrinterPage page;
    int zoom;
    int clientWidth;
    int clientHeight;
    // For FullFactor the height is 800 * 700 / 1000 = 560 dots, under the limit of about 1259.
    // TallWindowSmallFactor stays false although its 944 dots are below the unscaled limit of
    // about 2711.
    PrintPlacement expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PrintPlacementTest, ScalesThePrintableWidthAndKeepsTheWindowShape) {
    const PlacementCase& c = GetParam();
    const PrintPlacement placement = PlacePrintout(c.page, c.zoom, c.clientWidth, c.clientHeight);
    EXPECT_EQ(placement.left, c.expected.left);
    EXPECT_EQ(placement.top, c.expected.top);
    EXPECT_EQ(placement.width, c.expected.width);
    EXPECT_EQ(placement.height, c.expected.height);
    EXPECT_EQ(placement.fits, c.expected.fits);
}

// 127 mm at 200 dpi is 1000 dots, of which 80 % are drawn; the height limit is 80 % of the
// printable height, and the picture's height includes the 21-pixel band.
INSTANTIATE_TEST_SUITE_P(
    Pages, PrintPlacementTest,
    testing::Values(
        PlacementCase{
            "FullFactor", {127, 200, 200, 200}, 100, 1000, 700, {80, 125, 800, 560, true}},
        PlacementCase{"HalfFactor", {127, 200, 200, 200}, 50, 1000, 700, {40, 62, 400, 280, true}},
        PlacementCase{
            "SmallestFactor", {127, 200, 200, 200}, 20, 1000, 700, {16, 25, 160, 112, true}},
        PlacementCase{
            "Resolutions", {127, 200, 300, 600}, 100, 1000, 700, {120, 377, 1200, 840, true}},
        PlacementCase{
            "TallWindow", {200, 287, 300, 300}, 100, 400, 1000, {188, 271, 1889, 4724, false}},
        PlacementCase{"TallWindowSmallFactor",
                      {200, 287, 300, 300},
                      20,
                      400,
                      1000,
                      {37, 54, 377, 944, false}},
        PlacementCase{"JustFits", {100, 100, 254, 254}, 100, 500, 500, {80, 80, 800, 800, true}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

} // namespace
