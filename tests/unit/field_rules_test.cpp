/*
 * Checks that a typed text is accepted by the rule of its dialog field or refused with the code
 * expected for that field. A case runs through one parameterized test, which picks the G or DF
 * table, finds the rule for the control, reads the text into a number and compares the refusal
 * code. The range ends are judged against their partner in the global EmParameters, so the fixture
 * resets that record before the test body. Some codes are shared between the dialogs, for example
 * 8 for the defocus in G and for the inverse frequency in DF, so a code has to be read together
 * with its dialog.
 */
#include <gtest/gtest.h>

#include "commands/ctf_df_dialog.h"
#include "commands/ctf_g_dialog.h"
#include "ctf/number_text.h"
#include "resources/command_ids.h"

namespace {

enum class Dialog { G, Df };

struct RuleCase {
    Dialog dialog;
    int controlId;
    const char* text;
    int code; // 0: accepted
};

// GoogleTest finds this by argument type and prints the case with it, so a failure names dialog,
// control and text instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const RuleCase& c) {
    return out << (c.dialog == Dialog::G ? "G " : "DF ") << c.controlId << " \"" << c.text << "\"";
}

// The readings against the start-up parameters: Gmax 0.1, Gmin 1e8, DFmax 3000, DFmin -3000.
class FieldRules : public testing::TestWithParam<RuleCase> {
  protected:
    // Without the fresh record a range end stored by another test would shift the limits that the
    // cases below count on.
    void SetUp() override { EmParameters = EmParametersRecord{}; }
};

TEST_P(FieldRules, AcceptOrRefuseWithTheFieldsCode) {
    const RuleCase& c = GetParam();
    const ParameterDialog& table = c.dialog == Dialog::G ? CtfGDialog() : CtfDfDialog();
    const FieldRule* rule = FindFieldRule(table, c.controlId);
    // Stops here when the table has no rule for the control, since the next line dereferences the
    // pointer.
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(RefusalCode(*rule, ReadNumber(c.text)), c.code);
}

// Both limits of the first field are inclusive: 1 and 3500 pass, 0.999 and 3500.01 give code 1. An
// empty text is refused with the same code as a value out of range. The rows without an id
// constant of their own are reached by adding a row offset to CtfgEoId, so these cases also depend
// on the control ids following the row order.
INSTANTIATE_TEST_SUITE_P(
    Instrument, FieldRules,
    testing::Values(
        RuleCase{Dialog::G, CtfgEoId, "1", 0}, RuleCase{Dialog::G, CtfgEoId, "0.999", 1},
        RuleCase{Dialog::G, CtfgEoId, "3500", 0}, RuleCase{Dialog::G, CtfgEoId, "3500.01", 1},
        RuleCase{Dialog::G, CtfgEoId, "", 1}, RuleCase{Dialog::G, CtfgAlphaId, "1570", 0},
        RuleCase{Dialog::G, CtfgAlphaId, "1570.5", 2}, RuleCase{Dialog::G, CtfgAlphaId, "-0.1", 2},
        RuleCase{Dialog::G, CtfgCsId, "0", 0}, RuleCase{Dialog::G, CtfgCsId, "-1e-9", 3},
        RuleCase{Dialog::G, CtfgEoId + CcRow, "-1", 4},
        RuleCase{Dialog::G, CtfgEoId + CurrentStabilityRow, "-1", 5},
        RuleCase{Dialog::G, CtfgEoId + VoltageStabilityRow, "-1", 6},
        RuleCase{Dialog::G, CtfgDeId, "-1", 7}, RuleCase{Dialog::Df, CtfdfEoId, "0", 1},
        RuleCase{Dialog::Df, CtfdfDeId, "-1", 7}, RuleCase{Dialog::Df, CtfdfDeId, "0", 0}));

// A reading that overflows is refused like a value out of the field's limits.
INSTANTIATE_TEST_SUITE_P(NotFinite, FieldRules,
                         testing::Values(RuleCase{Dialog::G, CtfgEoId, "1e999", 1},
                                         RuleCase{Dialog::G, CtfgCsId, "1e999", 3},
                                         RuleCase{Dialog::G, CtfgDeId, "1e999", 7},
                                         RuleCase{Dialog::G, CtfgGMinId, "1e999", 10},
                                         RuleCase{Dialog::G, CtfgGMaxId, "-1e999", 9},
                                         RuleCase{Dialog::Df, CtfdfGId, "1e999", 8},
                                         RuleCase{Dialog::Df, CtfdfDfMinId, "-1e999", 10}));

// Gmax has to stay below the stored Gmin of 1e8: 99999999 passes, while 1e8 gives 12, the code for
// ends out of order, and not the 9 of a negative value. From the other side Gmin has to exceed the
// stored Gmax of 0.1, and there both an equal value and zero give 10.
INSTANTIATE_TEST_SUITE_P(InverseFrequency, FieldRules,
                         testing::Values(RuleCase{Dialog::G, CtfgDefocusId, "100000", 0},
                                         RuleCase{Dialog::G, CtfgDefocusId, "-100000", 0},
                                         RuleCase{Dialog::G, CtfgDefocusId, "100000.1", 8},
                                         RuleCase{Dialog::G, CtfgGMaxId, "0", 0},
                                         RuleCase{Dialog::G, CtfgGMaxId, "-0.1", 9},
                                         RuleCase{Dialog::G, CtfgGMaxId, "99999999", 0},
                                         RuleCase{Dialog::G, CtfgGMaxId, "1e8", 12},
                                         RuleCase{Dialog::G, CtfgGMinId, "0.11", 0},
                                         RuleCase{Dialog::G, CtfgGMinId, "0.1", 10},
                                         RuleCase{Dialog::G, CtfgGMinId, "0", 10}));

// DFmax has to lie above the stored -3000, so -2999 passes and -3000 gives 12, while 100001 breaks
// the field's own limit and gives 9. DFmin has one code for both faults: 3000 meets the stored
// DFmax and -100001 is below the limit, and each gives 10.
INSTANTIATE_TEST_SUITE_P(Defocus, FieldRules,
                         testing::Values(RuleCase{Dialog::Df, CtfdfGId, "0", 0},
                                         RuleCase{Dialog::Df, CtfdfGId, "-1", 8},
                                         RuleCase{Dialog::Df, CtfdfDfMaxId, "100000", 0},
                                         RuleCase{Dialog::Df, CtfdfDfMaxId, "100001", 9},
                                         RuleCase{Dialog::Df, CtfdfDfMaxId, "-2999", 0},
                                         RuleCase{Dialog::Df, CtfdfDfMaxId, "-3000", 12},
                                         RuleCase{Dialog::Df, CtfdfDfMinId, "2999.9", 0},
                                         RuleCase{Dialog::Df, CtfdfDfMinId, "3000", 10},
                                         RuleCase{Dialog::Df, CtfdfDfMinId, "-100001", 10}));

} // namespace
