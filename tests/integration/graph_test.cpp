// Graphs drawn by the real program through its commands, as the screen shows them.
#include <gtest/gtest.h>

#include <string>

#include "ctf/graph_state.h"
#include "graph/graph_drawing.h"
#include "platform/automation.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "state/shell_state.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/program_fixture.h"
#include "tests/support/screen_pixels.h"

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);

class Graph : public testing::Test {
  protected:
    // Plot 100 to 900 across; zero line at row 303.
    void SetUp() override { window = StartProgramForTest(1000, 700); }

    // The texts a command drew, from the drawing call log.
    std::string DrawnTexts(int command) {
        AutomationClearGdiLog();
        AutomationStartGdiLog();
        DrawGraphAsUser(window, command);
        AutomationStopGdiLog();
        std::string texts = "|";
        for (const GdiCall& call : AutomationGdiLog())
            if (call.kind == GdiCall::Kind::Text) texts += call.text + '|';
        return texts;
    }

    HWND window = nullptr;
};

TEST_F(Graph, DefaultInverseFrequencyGraphReplacesTheSplash) {
    const std::string texts = DrawnTexts(CommandCtfG);
    EXPECT_EQ(MessageBoxTexts(), "");
    EXPECT_EQ(ShellState.graphShown, 1);
    EXPECT_NE(texts.find("|  Phase CTF vs Specimen Frequency^-1|"), std::string::npos) << texts;
    EXPECT_NE(texts.find("; dE(eV)=0.3; Defocus(nm)=60|"), std::string::npos);
    EXPECT_NE(texts.find("|(nm)|-2|-1|0|1|2|0.1|1|10|0.2|"), std::string::npos);
    // The CTF starts on the zero line at the left edge; the splash centre is white again
    // apart from the grid and curves.
    EXPECT_EQ(AutomationPixel(window, 100, 303), Red);
}

TEST_F(Graph, ARepaintRestoresTheGraphFromItsSnapshot) {
    DrawGraphAsUser(window, CommandCtfG);
    const COLORREF before = AutomationPixel(window, 100, 303);
    AutomationExpose(window);
    AutomationProcessEvents();
    EXPECT_EQ(AutomationPixel(window, 100, 303), before);
    EXPECT_EQ(before, Red);
}

TEST_F(Graph, DefaultDefocusGraph) {
    const std::string texts = DrawnTexts(CommandCtfDf);
    EXPECT_EQ(MessageBoxTexts(), "");
    EXPECT_NE(texts.find("|         Phase CTF vs Defocus|"), std::string::npos) << texts;
    EXPECT_NE(texts.find("; SpecimenFreq^-1(nm)=1|"), std::string::npos);
    EXPECT_NE(texts.find("|3000|-3000|0|1200|"), std::string::npos);
}

TEST_F(Graph, ScherzerFocusIsShownInTheCaption) {
    DisplaySettings.scherzerFocus = 1;
    const std::string texts = DrawnTexts(CommandCtfG);
    EXPECT_NE(texts.find("; Defocus(nm)=65.8212(SF)|"), std::string::npos) << texts;
}

TEST_F(Graph, CompareBeforeAnyGraphIsRefused) {
    DisplaySettings.compareMode = 1;
    DrawGraphAsUser(window, CommandCtfG);
    EXPECT_EQ(MessageBoxTexts(), "First graph NOT ready!\nCannot compare graphs.");
    EXPECT_EQ(DisplaySettings.compareMode, 0);
    EXPECT_EQ(ShellState.graphShown, 0);
}

TEST_F(Graph, SquareCannotBeComparedWithLinearButAmplitudeWithPhase) {
    DrawGraphAsUser(window, CommandCtfG);
    DisplaySettings.compareMode = 1;
    DisplaySettings.valueScale = ValueScale::Square;
    DrawGraphAsUser(window, CommandCtfG);
    EXPECT_EQ(MessageBoxTexts(), "Different graph mode!\nCannot compare graphs.");
    EXPECT_EQ(GraphState.comparedShown, 0);

    AutomationClearMessageBoxLog();
    DisplaySettings.compareMode = 1;
    DisplaySettings.valueScale = ValueScale::Linear;
    DisplaySettings.ctfKind = CtfKind::Amplitude;
    const std::string texts = DrawnTexts(CommandCtfG);
    EXPECT_EQ(MessageBoxTexts(), "");
    EXPECT_EQ(GraphState.comparedShown, 1);
    EXPECT_NE(texts.find("|Amplitude CTF vs Specimen Frequency^-1|"), std::string::npos);
    // The first graph's red curve remains under the dark compared one.
    EXPECT_EQ(AutomationPixel(window, 100, 303), Red);
    EXPECT_EQ(AutomationPixel(window, 100, 303 - 186), RGB(65, 0, 0));
}

struct CrossKindCase {
    const char* name;
    int first;
    int compared;
    const char* readoutAtCentre; // row 1 of the readout at the plot's centre afterwards
};

void PrintTo(const CrossKindCase& c, std::ostream* out) {
    *out << c.name;
}

class CompareAcrossGraphKinds : public Graph, public testing::WithParamInterface<CrossKindCase> {};

// The other kind's curve would be drawn on axes it does not have: a frequency range read as
// defoci, or the reverse.
TEST_P(CompareAcrossGraphKinds, IsRefusedAndLeavesTheScreenAndTheGraphAsTheyWere) {
    const CrossKindCase& c = GetParam();
    DrawGraphAsUser(window, c.first);
    const GraphStateRecord before = GraphState;
    const std::vector<COLORREF> screen = GraphAreaPixels(window);
    DisplaySettings.compareMode = 1;
    DrawGraphAsUser(window, c.compared);

    ASSERT_EQ(AutomationMessageBoxLog().size(), 1u) << MessageBoxTexts();
    const MessageBoxRecord& box = AutomationMessageBoxLog()[0];
    EXPECT_EQ(box.text, "Different graph kind!\nCannot compare graphs.");
    EXPECT_EQ(box.title, "WARNING");
    EXPECT_EQ(box.flags, UINT(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(box.owner, window);
    EXPECT_EQ(DisplaySettings.compareMode, 0);
    EXPECT_EQ(GraphState.comparedShown, 0);
    EXPECT_TRUE(GraphAreaPixels(window) == screen) << "the screen changed";

    const GraphStateRecord& after = GraphState;
    // The working fields of the graph on the screen; those of the refused kind describe no
    // graph until a graph of that kind is prepared again.
    EXPECT_EQ(after.graphKind, before.graphKind);
    if (before.graphKind == GraphKind::InverseFrequency) {
        EXPECT_EQ(after.gLow, before.gLow);
        EXPECT_EQ(after.gHigh, before.gHigh);
        EXPECT_EQ(after.gHighInverse, before.gHighInverse);
    } else {
        EXPECT_EQ(after.dfLow, before.dfLow);
        EXPECT_EQ(after.dfHigh, before.dfHigh);
        EXPECT_EQ(after.fixedFrequency, before.fixedFrequency);
    }
    EXPECT_EQ(after.valueTop, before.valueTop);
    EXPECT_EQ(after.valueBottom, before.valueBottom);
    EXPECT_EQ(after.sampleStart, before.sampleStart);
    EXPECT_EQ(after.sampleEnd, before.sampleEnd);
    EXPECT_EQ(after.ctfSamples, before.ctfSamples);
    for (const auto snapshot :
         {&GraphStateRecord::firstSnapshot, &GraphStateRecord::comparedSnapshot}) {
        EXPECT_EQ((after.*snapshot).gHigh, (before.*snapshot).gHigh);
        EXPECT_EQ((after.*snapshot).gLow, (before.*snapshot).gLow);
        EXPECT_EQ((after.*snapshot).dfHigh, (before.*snapshot).dfHigh);
        EXPECT_EQ((after.*snapshot).dfLow, (before.*snapshot).dfLow);
        EXPECT_EQ((after.*snapshot).wavelength, (before.*snapshot).wavelength);
    }
    EXPECT_EQ(after.firstCaption.line1, before.firstCaption.line1);

    // The mouse still reads the graph on the screen.
    AutomationMouseMove(window, 500, 300);
    EXPECT_EQ(MarkerState.row1Text, c.readoutAtCentre);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CompareAcrossGraphKinds,
    testing::Values(CrossKindCase{"DefocusOverInverseFrequency", CommandCtfG, CommandCtfDf, "0.2"},
                    CrossKindCase{"InverseFrequencyOverDefocus", CommandCtfDf, CommandCtfG, "0"}),
    [](const testing::TestParamInfo<CrossKindCase>& info) { return info.param.name; });

} // namespace

// The envelope is near +2 where the CTF is barely damped: at the open low-frequency end of
// a G^-1 graph, and around DF = 0 in the middle of the default DF graph.
TEST_F(Graph, DefaultGraphsHaveTheCurveInTheBandAndTheEnvelopeNearTheTop) {
    struct Case {
        int command;
        RECT envelopeTop;
    };
    for (const Case c :
         {Case{CommandCtfG, {101, 112, 140, 125}}, Case{CommandCtfDf, {480, 112, 520, 125}}}) {
        DrawGraphAsUser(window, c.command);
        const RECT band{101, 117, 899, 490};
        EXPECT_GT(AutomationCountPixels(window, Red, band), 200) << c.command;
        EXPECT_GT(AutomationCountPixels(window, RGB(0, 0, 255), c.envelopeTop), 0) << c.command;
    }
}

// A resize is painted from the snapshot stretched over the new graph area, not redrawn:
// the curve point at (100, 303) covers two columns and two rows at double the size.
TEST_F(Graph, AfterAResizeAPaintShowsTheSnapshotStretched) {
    DrawGraphAsUser(window, CommandCtfG);
    const CtfCoefficients drawn = GraphState.coefficients;
    AutomationResizeClient(window, 2000, 1400);
    AutomationProcessEvents();
    for (const POINT p : {POINT{200, 594}, POINT{201, 594}, POINT{200, 595}, POINT{201, 595}})
        EXPECT_EQ(AutomationPixel(window, p.x, p.y), Red) << p.x << "," << p.y;
    EXPECT_EQ(GraphState.coefficients.wavelength, drawn.wavelength);
    EXPECT_EQ(ShellState.clientWidth, 2000);
}
