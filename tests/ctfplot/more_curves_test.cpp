// More than two curves in one graph, and the |T| display: each curve's samples are those of
// a run of its own, the curves after the compared one have their own colours and a legend,
// and two curves stay the compare mode.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ctfplot/ctfplot_run.h"

namespace fs = std::filesystem;

namespace {

using Arguments = std::vector<std::string>;
using Table = std::vector<std::vector<double>>;

// The columns of curve k (0 the first) of a G^-1 graph: envelope and CTF.
std::pair<double, double> CurveCells(const std::vector<double>& row, int k) {
    return {row[2 + 2 * k], row[3 + 2 * k]};
}

QImage Picture(const fs::path& folder, const Arguments& arguments) {
    Arguments all = {"-o", "g.png", "--quiet"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    RunOk(folder, all);
    QImage image(QString::fromStdString((folder / "g.png").string()));
    EXPECT_FALSE(image.isNull());
    return image.convertToFormat(QImage::Format_RGB32);
}

int CountColour(const QImage& image, QRgb colour, int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

// The colours of curves 3 to 8, in order.
const QRgb FurtherColours[] = {qRgb(0, 128, 0),   qRgb(255, 0, 255), qRgb(0, 128, 128),
                               qRgb(128, 128, 0), qRgb(128, 0, 128), qRgb(0, 0, 0)};

} // namespace

TEST(MoreCurves, EachCurvesSamplesAreThoseOfARunOfItsOwn) {
    const char* defoci[] = {"40", "55", "70", "85", "100", "115", "130", "145"};
    Arguments arguments = {"--defocus", defoci[0]};
    for (int k = 1; k < 8; ++k) {
        arguments.insert(arguments.end(), {"--then", "--defocus", defoci[k]});
        // A value given for a curve stays for those after it.
        if (k == 6) arguments.insert(arguments.end(), {"--b-factor", "80"});
    }
    std::string header;
    const Table all = CsvSamples(arguments, &header);
    EXPECT_EQ(header, "g_per_nm,inverse_g_nm,envelope,ctf,envelope2,ctf2,envelope3,ctf3,"
                      "envelope4,ctf4,envelope5,ctf5,envelope6,ctf6,envelope7,ctf7,envelope8,"
                      "ctf8");
    for (int k = 0; k < 8; ++k) {
        Arguments alone = {"--defocus", defoci[k]};
        if (k >= 6) alone.insert(alone.end(), {"--b-factor", "80"});
        const Table single = CsvSamples(alone);
        for (std::size_t i = 0; i < all.size(); ++i)
            ASSERT_EQ(CurveCells(all[i], k), CurveCells(single[i], 0)) << k << ' ' << i;
    }
}

TEST(MoreCurves, FurtherCurvesHaveTheirOwnColoursAndALegendInThem) {
    const fs::path folder = FreshFolder();
    Arguments arguments;
    for (int k = 0; k < 8; ++k) {
        if (k > 0) arguments.push_back("--then");
        arguments.insert(arguments.end(), {"--defocus", std::to_string(40 + 15 * k)});
    }
    const QImage image = Picture(folder, arguments);
    // The plot band is 0.166 to 0.7 of the client height (the 21-pixel band included); the
    // legend's rows start 70 pixels below it.
    const int client = image.height() + 21;
    const int plotBottom = int(0.7 * client) - 21;
    const int legendTop = plotBottom + 70;
    for (QRgb colour : FurtherColours) {
        EXPECT_GT(CountColour(image, colour, 0, plotBottom), 200) << std::hex << colour;
        EXPECT_GT(CountColour(image, colour, legendTop, legendTop + 30), 30) << std::hex << colour;
    }
    // Two curves are the compare mode: its dark pens, its caption and no legend.
    const QImage two = Picture(folder, {"--then", "--defocus", "80"});
    for (QRgb colour : FurtherColours) {
        if (colour != qRgb(0, 0, 0)) {
            EXPECT_EQ(CountColour(two, colour, 0, two.height()), 0) << std::hex << colour;
        }
    }
    EXPECT_GT(CountColour(two, qRgb(65, 0, 0), legendTop, legendTop + 30), 30);
}

TEST(MoreCurves, TheLegendNamesWhatDiffersFromTheFirst) {
    // Wrapped into rows: a long legend on a narrow picture reaches the second row.
    const fs::path folder = FreshFolder();
    const QImage narrow = Picture(folder, {"--size", "500x600", "--then", "--cs", "2.0",
                                           "--b-factor", "30", "--then", "--defocus", "90"});
    const int plotBottom = int(0.7 * 621) - 21;
    EXPECT_GT(CountColour(narrow, FurtherColours[0], plotBottom + 85, plotBottom + 100), 20);
}

TEST(AbsoluteDisplay, IsTheMagnitudeOfTheLinearCurveOverZeroToTwo) {
    for (const Arguments& extra : {Arguments{}, Arguments{"--amplitude-contrast", "0.1"}}) {
        Arguments linear = extra;
        Arguments absolute = extra;
        absolute.push_back("--abs");
        const Table plain = CsvSamples(linear);
        const Table folded = CsvSamples(absolute);
        int negative = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(folded[i][2], plain[i][2]);
            EXPECT_EQ(folded[i][3], std::fabs(plain[i][3]));
            negative += plain[i][3] < 0;
        }
        EXPECT_GT(negative, 50);
    }
    const std::string json = RunOk(FreshFolder(), {"--abs", "--json", "-"}).out;
    EXPECT_NE(json.find("\"display\": \"abs\""), std::string::npos);
}
