#include <gtest/gtest.h>

#include "commands/ctf_df_dialog.h"
#include "commands/ctf_g_dialog.h"
#include "commands/parameter_command.h"

namespace {

// The dialog copy holds the texts of the last opening; EmParameters what the routines stored.
class RestoreTexts : public testing::Test {
  protected:
    void SetUp() override {
        EmParameters = EmParametersRecord{};
        CopyTextsToDialog(CtfGDialog());
        CopyTextsToDialog(CtfDfDialog());
    }
};

struct RestoreCase {
    bool defocusDialog;
    int code;
    const char* lowerBefore; // Gmax or DFmin as stored when the dialog ended
    const char* upperBefore; // Gmin or DFmax
    const char* lowerAfter;
    const char* upperAfter;
};

std::ostream& operator<<(std::ostream& out, const RestoreCase& c) {
    return out << (c.defocusDialog ? "DF" : "G") << " code " << c.code << " \"" << c.lowerBefore
               << "\" \"" << c.upperBefore << "\"";
}

class RestoreRangeEnds : public RestoreTexts, public testing::WithParamInterface<RestoreCase> {};

// Restoring one end must leave the two in order, or every later opening would refuse again.
TEST_P(RestoreRangeEnds, BringBackThePartnerOnlyWhenOutOfOrder) {
    const RestoreCase& c = GetParam();
    const ParameterDialog& table = c.defocusDialog ? CtfDfDialog() : CtfGDialog();
    std::string& lower = c.defocusDialog ? EmParameters.dfMinText : EmParameters.gMaxText;
    std::string& upper = c.defocusDialog ? EmParameters.dfMaxText : EmParameters.gMinText;
    lower = c.lowerBefore;
    upper = c.upperBefore;
    EXPECT_TRUE(RestoreRefusedField(table, c.code));
    EXPECT_EQ(lower, c.lowerAfter);
    EXPECT_EQ(upper, c.upperAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RestoreRangeEnds,
    testing::Values(RestoreCase{false, 10, "3", "-5", "3", "100000000.0"},
                    RestoreCase{false, 10, "2e8", "-5", "0.1", "100000000.0"},
                    RestoreCase{false, 9, "-1", "5", "0.1", "5"},
                    RestoreCase{false, 12, "1e9", "0.01", "0.1", "100000000.0"},
                    RestoreCase{true, 10, "5000", "4000", "-3000.0", "4000"},
                    RestoreCase{true, 10, "x", "-3500", "-3000.0", "3000.0"},
                    RestoreCase{true, 12, "-4000", "-5000", "-4000", "3000.0"},
                    RestoreCase{true, 9, "-3500", "200000", "-3500", "3000.0"}));

TEST_F(RestoreTexts, OfAnInstrumentFieldTouchesNothingElse) {
    // Whole strings moved in: assigning the literals is what GCC 12 at -O3 misreads as an
    // overlapping copy.
    EmParameters.eoText = std::string("0");
    EmParameters.csText = std::string("2.5");
    EXPECT_TRUE(RestoreRefusedField(CtfDfDialog(), 1));
    EXPECT_EQ(EmParameters.eoText, "200.0");
    EXPECT_EQ(EmParameters.csText, "2.5");
    EXPECT_FALSE(RestoreRefusedField(CtfDfDialog(), 55));
}

struct StartCase {
    int accepted;
    int modelLoaded;
    bool instrumentFromCopy;
    bool rangeFromCopy;
};

std::ostream& operator<<(std::ostream& out, const StartCase& c) {
    return out << "accepted " << c.accepted << " loaded " << c.modelLoaded;
}

class CommandStart : public RestoreTexts, public testing::WithParamInterface<StartCase> {};

// The G^-1 copy differs from EmParameters in one instrument and one range text.
TEST_P(CommandStart, TakesTheCopyOnceAcceptedOrLoaded) {
    const StartCase& c = GetParam();
    gAccepted = c.accepted;
    gModelLoaded = c.modelLoaded;
    DialogCopyText(CtfGDialog(), EmField::Cc) = "2.2";
    DialogCopyText(CtfGDialog(), EmField::GMin) = "50";
    RestoreCommandTexts(CtfGDialog());
    EXPECT_EQ(EmParameters.ccText, c.instrumentFromCopy ? "2.2" : "1.5");
    EXPECT_EQ(EmParameters.gMinText, c.rangeFromCopy ? "50" : "100000000.0");
    EXPECT_EQ(EmParameters.dfMinText, "-3000.0");
}

INSTANTIATE_TEST_SUITE_P(Flags, CommandStart,
                         testing::Values(StartCase{0, 0, false, false},
                                         StartCase{0, 1, true, false}, StartCase{1, 0, true, true},
                                         StartCase{1, 1, true, true}));

} // namespace
