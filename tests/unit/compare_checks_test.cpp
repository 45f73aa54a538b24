// The compare checks: the order of the refusals and what each compares.
#include <gtest/gtest.h>

#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "graph/compare_checks.h"
#include "graph/graph_ranges.h"
#include "state/display_settings.h"
#include "state/shell_state.h"

namespace {

// Program-wide records start fresh in each test's process; this fixture restores the
// defaults for the tests that change them.
class RangeRules : public testing::Test {
  protected:
    void SetUp() override {
        EmParameters = EmParametersRecord{};
        GraphState = GraphStateRecord{};
        DisplaySettings = DisplaySettingsRecord{};
    }
};

TEST_F(RangeRules, CompareChecksInTheirOrder) {
    ShellState.graphShown = 1;
    GraphState.graphKind = GraphKind::InverseFrequency;
    PrepareInverseFrequencyRanges();
    GraphState.firstSnapshot.gHigh = GraphState.gHigh;
    GraphState.firstSnapshot.gLow = GraphState.gLow;
    GraphState.firstSnapshot.valueTop = GraphState.valueTop;
    GraphState.firstSnapshot.valueBottom = GraphState.valueBottom;
    EXPECT_EQ(CompareRefusal(), nullptr);

    // A phase curve may be laid over an amplitude one; the range of the other graph kind is
    // not looked at.
    DisplaySettings.ctfKind = CtfKind::Amplitude;
    GraphState.firstSnapshot.dfHigh = 1;
    EXPECT_EQ(CompareRefusal(), nullptr);

    DisplaySettings.valueScale = ValueScale::Square;
    EXPECT_STREQ(CompareRefusal(), "Different graph mode!\nCannot compare graphs.");
    GraphState.valueBottom = 0;
    EXPECT_STREQ(CompareRefusal(), "Different vertical scale!\nCannot compare graphs.");
    GraphState.gLow = 0.01;
    EXPECT_STREQ(CompareRefusal(), "Different horizontal scale!\nCannot compare graphs.");
    GraphState.graphKind = GraphKind::Defocus;
    EXPECT_STREQ(CompareRefusal(), "Different graph kind!\nCannot compare graphs.");
    ShellState.graphShown = 0;
    EXPECT_STREQ(CompareRefusal(), "First graph NOT ready!\nCannot compare graphs.");
}

TEST_F(RangeRules, DefocusCompareChecksTheDefocusRange) {
    ShellState.graphShown = 1;
    GraphState.graphKind = GraphState.firstSnapshot.graphKind = GraphKind::Defocus;
    GraphState.dfHigh = GraphState.firstSnapshot.dfHigh = 3000;
    GraphState.dfLow = GraphState.firstSnapshot.dfLow = -3000;
    GraphState.gHigh = 10; // the frequency range is not the axis of this graph
    EXPECT_EQ(CompareRefusal(), nullptr);
    GraphState.dfHigh = 2900;
    EXPECT_STREQ(CompareRefusal(), "Different horizontal scale!\nCannot compare graphs.");
}

} // namespace
