// Ellipses: the measured small ones and the midpoint rule beyond them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "paint/ellipse_raster.h"

namespace {

// The outline and fill as rows of characters: '#' outline, 'o' fill (over the outline).
std::vector<std::string> Picture(const PixelRect& box) {
    const int width = box.right - box.left + 2, height = box.bottom - box.top + 2;
    std::vector<std::string> rows(std::size_t(height), std::string(std::size_t(width), '.'));
    const auto put = [&](int x, int y, char c) {
        const int column = x - box.left + 1, row = y - box.top + 1;
        ASSERT_TRUE(column >= 0 && column < width && row >= 0 && row < height) << x << "," << y;
        rows[std::size_t(row)][std::size_t(column)] = c;
    };
    for (const EllipseRow& row : RasteriseEllipse(box)) {
        for (int i = 0; i < row.leftLength; ++i)
            put(row.leftStart + i, row.y, '#');
        for (int i = 0; i < row.rightLength; ++i)
            put(row.rightStart + i, row.y, '#');
        for (int i = 0; i < row.fillLength; ++i)
            put(row.fillStart + i, row.y, 'o');
    }
    return rows;
}

// The box of the infinity sign under a graph's left end, as the window always drew it.
TEST(Ellipses, TheSmallBoxesAreDrawnAsMeasured) {
    const std::vector<std::string> expected = {"........", "..####..", "..#oo#..", ".#oooo#.",
                                               ".#oooo#.", ".#oooo#.", ".#oooo#.", ".#oooo#.",
                                               ".#oooo#.", "..#oo#..", "..####..", "........"};
    EXPECT_EQ(Picture({100, 200, 106, 210}), expected);
}

// Beyond the measured sizes: inside the box, touching its four sides, mirrored in both
// axes, one closed outline with the fill between.
TEST(Ellipses, LargeBoxesAreSymmetricAndTouchEverySide) {
    for (const PixelRect box : {PixelRect{0, 0, 17, 17}, PixelRect{10, 5, 50, 25},
                                PixelRect{-3, -4, 18, 61}, PixelRect{0, 0, 100, 17}}) {
        const std::vector<std::string> rows = Picture(box);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), std::string(rows.front().size(), '.'));
        EXPECT_EQ(rows.back(), std::string(rows.back().size(), '.'));
        EXPECT_NE(rows[1].find('#'), std::string::npos);
        EXPECT_NE(rows[rows.size() - 2].find('#'), std::string::npos);
        for (std::size_t y = 1; y + 1 < rows.size(); ++y) {
            const std::string& row = rows[y];
            EXPECT_EQ(row, std::string(row.rbegin(), row.rend())) << y;
            EXPECT_EQ(row, rows[rows.size() - 1 - y]) << y;
            EXPECT_EQ(row.find_first_not_of(".#"), row.find('o')) << y; // fill only inside
        }
        const std::size_t middle = rows.size() / 2;
        EXPECT_EQ(rows[middle][1], '#');
        EXPECT_EQ(rows[middle][rows[middle].size() - 2], '#');
    }
}

TEST(Ellipses, AnEmptyBoxHasNone) {
    EXPECT_TRUE(RasteriseEllipse({5, 5, 5, 20}).empty());
    EXPECT_TRUE(RasteriseEllipse({5, 5, 4, 20}).empty());
}

} // namespace
