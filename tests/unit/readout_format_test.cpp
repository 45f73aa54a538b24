/*
 * Checks the text that FormatReadoutValue makes from a number, row by row, for both graph kinds
 * and both axes. The graph kind reaches the formatter through the shared GraphState, while the
 * value and axis are passed as arguments.
 */
#include <gtest/gtest.h>

#include "ctf/graph_state.h"
#include "zoom/markers.h"

namespace {

struct ReadoutCase {
    GraphKind kind;
    ReadoutAxis axis;
    double value;
    const char* shown;
};

class ReadoutFormat : public testing::TestWithParam<ReadoutCase> {};

TEST_P(ReadoutFormat, ShowsTheCutOrInvertedValue) {
    const ReadoutCase& c = GetParam();
    // Must be set before the call: the same value reads differently by kind, as a horizontal 0.5
    // becomes "2" on the inverse frequency graph.
    GraphState.graphKind = c.kind;
    EXPECT_EQ(FormatReadoutValue(c.value, c.axis), c.shown);
}

constexpr GraphKind Df = GraphKind::Defocus;
constexpr GraphKind G = GraphKind::InverseFrequency;
constexpr ReadoutAxis H = ReadoutAxis::Horizontal;
constexpr ReadoutAxis V = ReadoutAxis::Vertical;

// Small vertical defocus values are cut after five decimals: -0.099999 gives "-0.09999", and
// 0.0000099 has nothing left but "0".
INSTANTIATE_TEST_SUITE_P(
    Values, ReadoutFormat,
    testing::Values(ReadoutCase{Df, H, -12.3456789, "-12.345"}, // cut, not rounded
                    ReadoutCase{Df, H, 123.456789, "123.457"},  // six digits, no cut
                    ReadoutCase{Df, H, 99.9999, "99.999"}, ReadoutCase{Df, V, 0.0000123, "1e-05"},
                    ReadoutCase{Df, V, -0.099999, "-0.09999"}, ReadoutCase{Df, V, 0.0000099, "0"},
                    ReadoutCase{Df, V, 1.23456789, "1.23457"},
                    ReadoutCase{G, H, 0.5, "2"}, // the inverse frequency in nm
                    ReadoutCase{G, H, 0.03, "33.3333"},
                    ReadoutCase{G, H, 0.0, ""}, // the open end has no inverse
                    ReadoutCase{G, V, -0.05, "-0.05"}));

} // namespace
