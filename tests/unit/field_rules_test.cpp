#include <gtest/gtest.h>

#include "commands/ctf_df_dialog.h"
#include "commands/ctf_g_dialog.h"
#include "ctf/number_text.h"

namespace {

enum class Dialog { G, Df };

struct RuleCase {
    Dialog dialog;
    int controlId;
    const char* text;
    int code; // 0: accepted
};

std::ostream& operator<<(std::ostream& out, const RuleCase& c) {
    return out << (c.dialog == Dialog::G ? "G " : "DF ") << c.controlId << " \"" << c.text << "\"";
}

// The readings against the start-up parameters: Gmax 0.1, Gmin 1e8, DFmax 3000, DFmin -3000.
class FieldRules : public testing::TestWithParam<RuleCase> {
  protected:
    void SetUp() override { EmParameters = EmParametersRecord{}; }
};

TEST_P(FieldRules, AcceptOrRefuseWithTheFieldsCode) {
    const RuleCase& c = GetParam();
    const ParameterDialog& table = c.dialog == Dialog::G ? CtfGDialog() : CtfDfDialog();
    const FieldRule* rule = FindFieldRule(table, c.controlId);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(RefusalCode(*rule, ReadNumber(c.text)), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Instrument, FieldRules,
    testing::Values(RuleCase{Dialog::G, 120, "1", 0}, RuleCase{Dialog::G, 120, "0.999", 1},
                    RuleCase{Dialog::G, 120, "3500", 0}, RuleCase{Dialog::G, 120, "3500.01", 1},
                    RuleCase{Dialog::G, 120, "", 1}, RuleCase{Dialog::G, 121, "1570", 0},
                    RuleCase{Dialog::G, 121, "1570.5", 2}, RuleCase{Dialog::G, 121, "-0.1", 2},
                    RuleCase{Dialog::G, 122, "0", 0}, RuleCase{Dialog::G, 122, "-1e-9", 3},
                    RuleCase{Dialog::G, 123, "-1", 4}, RuleCase{Dialog::G, 124, "-1", 5},
                    RuleCase{Dialog::G, 125, "-1", 6}, RuleCase{Dialog::G, 126, "-1", 7},
                    RuleCase{Dialog::Df, 130, "0", 1}, RuleCase{Dialog::Df, 136, "-1", 7},
                    RuleCase{Dialog::Df, 136, "0", 0}));

// A reading that overflows is refused like a value out of the field's limits.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, FieldRules,
    testing::Values(RuleCase{Dialog::G, 120, "1e999", 1}, RuleCase{Dialog::G, 122, "1e999", 3},
                    RuleCase{Dialog::G, 126, "1e999", 7}, RuleCase{Dialog::G, 129, "1e999", 10},
                    RuleCase{Dialog::G, 128, "-1e999", 9}, RuleCase{Dialog::Df, 137, "1e999", 8},
                    RuleCase{Dialog::Df, 139, "-1e999", 10}));

INSTANTIATE_TEST_SUITE_P(
    InverseFrequency, FieldRules,
    testing::Values(RuleCase{Dialog::G, 127, "100000", 0}, RuleCase{Dialog::G, 127, "-100000", 0},
                    RuleCase{Dialog::G, 127, "100000.1", 8}, RuleCase{Dialog::G, 128, "0", 0},
                    RuleCase{Dialog::G, 128, "-0.1", 9}, RuleCase{Dialog::G, 128, "99999999", 0},
                    RuleCase{Dialog::G, 128, "1e8", 12}, RuleCase{Dialog::G, 129, "0.11", 0},
                    RuleCase{Dialog::G, 129, "0.1", 10}, RuleCase{Dialog::G, 129, "0", 10}));

INSTANTIATE_TEST_SUITE_P(
    Defocus, FieldRules,
    testing::Values(RuleCase{Dialog::Df, 137, "0", 0}, RuleCase{Dialog::Df, 137, "-1", 8},
                    RuleCase{Dialog::Df, 138, "100000", 0}, RuleCase{Dialog::Df, 138, "100001", 9},
                    RuleCase{Dialog::Df, 138, "-2999", 0}, RuleCase{Dialog::Df, 138, "-3000", 12},
                    RuleCase{Dialog::Df, 139, "2999.9", 0}, RuleCase{Dialog::Df, 139, "3000", 10},
                    RuleCase{Dialog::Df, 139, "-100001", 10}));

} // namespace
