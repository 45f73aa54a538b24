// The 16-bit build refuses the same meaningless graphs and values as the 32-bit one: a compare
// across graph kinds, a zoom that would collapse an axis, markers of the other zoom direction,
// a zoom on another value scale than the curves', and a field with text after its number.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "ctf/number_text.h"
#include "resources/command_ids.h"
#include "state/dialog_copies.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/program_fixture.h"

namespace {

// Writes the state only, so no marker appears on the screen and the values may lie closer together
// than two mouse clicks could place them.
void PlaceMarkers(double left, double right) {
    MarkerState.leftMarkerSet = 1;
    MarkerState.rightMarkerSet = 1;
    MarkerState.leftMarkerValue = left;
    MarkerState.rightMarkerValue = right;
}

// The expected results are plain texts, so one test body serves all refusals. An empty messages
// text means that the program has to act without a message box.
struct SoundCase {
    const char* name;
    // Drives the program as a user would and describes what the graph state is afterwards.
    std::function<std::string(HWND)> drive;
    const char* messages;
    const char* state;
};

void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << c.name;
}

class QuenmarRefuses : public testing::TestWithParam<SoundCase> {};

// Every case starts from a defocus graph. The drive function returns its description of the state
// as soon as it is done, and only then are the messages and the state compared.
TEST_P(QuenmarRefuses, WhatWouldDrawNonsense) {
    const SoundCase& c = GetParam();
    HWND mainWindow = StartProgramForTest(1000, 700);
    DrawGraphAsUser(mainWindow, CommandCtfDf);
    // Leaves only the messages that the driven steps cause.
    AutomationClearMessageBoxLog();
    const std::string state = c.drive(mainWindow);
    EXPECT_EQ(MessageBoxTexts(), c.messages);
    EXPECT_EQ(state, c.state);
    // A script left over would mean that an expected dialog never opened.
    EXPECT_EQ(AutomationPendingDialogScripts(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, QuenmarRefuses,
    testing::Values(
        SoundCase{"CompareAcrossGraphKinds",
                  [](HWND window) {
                      // The mode is switched on while a defocus curve is on the screen, so the
                      // frequency graph that follows would be compared with it. The program warns
                      // and draws the new graph alone: the kind changes, but no compared curve is
                      // shown.
                      DisplaySettings.compareMode = 1;
                      DrawGraphAsUser(window, CommandCtfG);
                      return "kind " + std::to_string(int(GraphState.graphKind)) + ", compared " +
                             std::to_string(GraphState.comparedShown);
                  },
                  "Different graph kind!\nCannot compare graphs.", "kind 1, compared 0"},
        SoundCase{"ZoomThatWouldCollapseTheAxis",
                  [](HWND window) {
                      // Both values are below 0.0000001 in size, so two-digit rounding would turn
                      // both ends into 0. The axis stays at -3000..3000 and both markers are kept.
                      PlaceMarkers(-0.00000005, 0.00000005);
                      SendCommand(window, CommandZoomHorizontal);
                      return FormatGeneral(GraphState.dfLow, 6) + ".." +
                             FormatGeneral(GraphState.dfHigh, 6) + ", markers " +
                             std::to_string(MarkerState.leftMarkerSet + MarkerState.rightMarkerSet);
                  },
                  "Cannot zoom any further!\nBoth markers are nearer to zero than 0.0000001.",
                  "-3000..3000, markers 2"},
        SoundCase{"MarkersOfTheOtherZoomDirection",
                  [](HWND window) {
                      // Real clicks, made while the zoom direction is still horizontal, so the
                      // markers hold defocus values. These mean nothing on the value axis, and
                      // switching to vertical has to drop them.
                      AutomationMouseClick(window, 300, 200);
                      AutomationMouseClick(window, 700, 400, true);
                      // Queued first, since the command does not return while its dialog is open.
                      AutomationQueueDialogScript([](HWND dialog) {
                          AutomationClickControl(dialog, VerticalRadioId);
                          AutomationPressEnter(dialog);
                      });
                      SendCommand(window, CommandZoomMode);
                      return "markers " +
                             std::to_string(MarkerState.leftMarkerSet + MarkerState.rightMarkerSet);
                  },
                  "", "markers 0"},
        SoundCase{"ZoomOnAnotherValueScale",
                  [](HWND window) {
                      // Changes the setting without a redraw, so the curve on the screen is still
                      // linear when the zoom redraws it.
                      DisplaySettings.valueScale = ValueScale::Square;
                      PlaceMarkers(-1000, 1000);
                      SendCommand(window, CommandZoomHorizontal);
                      // A squared curve has no values below zero, so a negative minimum shows that
                      // the zoom kept the linear scale.
                      const auto& samples = GraphState.ctfSamples;
                      return std::string("below zero ") +
                             (*std::min_element(samples.begin(), samples.end()) < 0 ? "yes" : "no");
                  },
                  "", "below zero yes"},
        SoundCase{"TextAfterTheNumber",
                  [](HWND window) {
                      AutomationQueueDialogScript([](HWND dialog) {
                          // The refused value makes the dialog open again. The script for that
                          // second dialog has to be waiting before Enter is pressed, or nothing
                          // would close it.
                          AutomationQueueDialogScript(
                              [](HWND reopened) { AutomationPressCloseBox(reopened); });
                          // A number reader stops at the comma and would see just 1. The expected
                          // text 1.2 shows that neither 1 nor the typed 1,2 was stored.
                          AutomationSelectAllAndType(dialog, CtfgCsId, "1,2");
                          AutomationPressEnter(dialog);
                      });
                      SendCommand(window, CommandCtfG);
                      // The value 0 confirms that closing the reopened dialog did not count as
                      // accepting it.
                      return "cs " + EmParameters.csText + ", accepted " +
                             std::to_string(gAccepted);
                  },
                  "Input a proper value!\n              (0<=Cs)", "cs 1.2, accepted 0"}),
    [](const testing::TestParamInfo<SoundCase>& info) { return info.param.name; });

} // namespace
