// The caption texts of both graph kinds.
#include <gtest/gtest.h>

#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "graph/graph_drawing.h"
#include "state/display_settings.h"

namespace {

// Sets just the graph kind. The numbers come from the records' defaults, so the test needs a
// process in which nothing has changed them.
TEST(CaptionTexts, DefaultInverseFrequencyGraph) {
    GraphState.graphKind = GraphKind::InverseFrequency;
    const CaptionTexts caption = MakeCaptionTexts();
    EXPECT_EQ(caption.title, "  Phase CTF vs Specimen Frequency^-1");
    EXPECT_EQ(caption.line1, " Eo(kV)=200.0; Alpha(mrad)=0.2; Cs(mm)=1.2; Cc(mm)=1.5");
    EXPECT_EQ(caption.line2, " dI/I=0.000001; dV/V=0.000002; dE(eV)=0.3; Defocus(nm)=60");
}

TEST(CaptionTexts, DefaultDefocusGraph) {
    GraphState.graphKind = GraphKind::Defocus;
    GraphState.fixedInverseFrequency = 1;
    const CaptionTexts caption = MakeCaptionTexts();
    EXPECT_EQ(caption.title, "         Phase CTF vs Defocus");
    EXPECT_EQ(caption.line2, " dI/I=0.000001; dV/V=0.000002; dE(eV)=0.3; SpecimenFreq^-1(nm)=1");
}

TEST(CaptionTexts, TitleByCtfKindAndGraphKind) {
    const struct {
        CtfKind ctf;
        GraphKind graph;
        const char* title;
    } cases[] = {
        {CtfKind::Phase, GraphKind::InverseFrequency, "  Phase CTF vs Specimen Frequency^-1"},
        {CtfKind::Phase, GraphKind::Defocus, "         Phase CTF vs Defocus"},
        {CtfKind::Amplitude, GraphKind::InverseFrequency, "Amplitude CTF vs Specimen Frequency^-1"},
        {CtfKind::Amplitude, GraphKind::Defocus, "       Amplitude CTF vs Defocus"},
    };
    for (const auto& c : cases) {
        DisplaySettings.ctfKind = c.ctf;
        GraphState.graphKind = c.graph;
        EXPECT_EQ(MakeCaptionTexts().title, c.title);
    }
}

// The cut is a floor, not a rounding: 61.23456 loses its last digit, while -60.00005 moves down to
// -60.0001. Values that already fit, such as 0.0003, must come back unchanged even if scaling them
// by 10000 lands just below a whole number.
TEST(CaptionTexts, DefocusIsCutTowardMinusInfinityAtTheFourthDecimal) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"61.23456", "61.2345"},
        {"-60.00005", "-60.0001"},
        {"0.0003", "0.0003"},
        {"-0.00001", "-0.0001"},
        {"60.0", "60"},
        {"65.8212", "65.8212"},
        {"99999.99999", "99999.9999"},
        {"1e-5", "0"},
        {"-3.2", "-3.2"},
    };
    GraphState.graphKind = GraphKind::InverseFrequency;
    for (const auto& c : cases) {
        // The numeric defocus is left alone, so these results show that the caption is built from
        // the text.
        EmParameters.defocusText = c.text;
        const std::string line2 = MakeCaptionTexts().line2;
        EXPECT_EQ(line2.substr(line2.find("Defocus(nm)=") + 12), c.shown) << c.text;
    }
}

TEST(CaptionTexts, ScherzerFocusIsMarked) {
    GraphState.graphKind = GraphKind::InverseFrequency;
    DisplaySettings.scherzerFocus = 1;
    EmParameters.defocusText = "65.8212";
    const std::string line2 = MakeCaptionTexts().line2;
    // The semicolons after dI/I and dV/V stand at 14 and 29 and the one after dE at 41, so a
    // search from 40 finds the last.
    EXPECT_EQ(line2.substr(line2.find(";", 40)), "; Defocus(nm)=65.8212(SF)");
}

TEST(CaptionTexts, LongestDefocusGraphLineIsKeptWhole) {
    GraphState.graphKind = GraphKind::Defocus;
    EmParameters.dIOverIText = "0.000000001";
    EmParameters.dVOverVText = "0.000000002";
    EmParameters.dEText = "0.123456789";
    // Six significant digits and a three-digit exponent make this number 12 characters long.
    GraphState.fixedInverseFrequency = 1.23456789e-100;
    const std::string line2 = MakeCaptionTexts().line2;
    // The dI/I and dV/V parts take 18 characters each with their semicolons, dE takes 20, the
    // frequency label 21 and its number 12, together 89.
    EXPECT_EQ(line2.size(), 89u);
    EXPECT_EQ(line2.substr(line2.size() - 12), "1.23457e-100");
    // A 12-character text (the dialogs allow longer entries than a slot) is not cut.
    EmParameters.dEText = "0.1234567890";
    EXPECT_EQ(MakeCaptionTexts().line2.size(), 90u);
}

} // namespace
