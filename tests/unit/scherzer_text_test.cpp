/*
 * Runs one test body over a table of inputs and compares the exact text ScherzerTextOf returns, so
 * the formatting counts as much as the value.
 */
#include <gtest/gtest.h>

#include "ctf/scherzer_text.h"

namespace {

struct ScherzerCase {
    double eo;
    double cs;
    const char* text;
};

// Lets a failing case show its inputs in readable form.
std::ostream& operator<<(std::ostream& out, const ScherzerCase& c) {
    return out << "Eo " << c.eo << " Cs " << c.cs;
}

// Eight significant digits while they fit a text slot, fewer only for extreme Cs.
class ScherzerText : public testing::TestWithParam<ScherzerCase> {};

TEST_P(ScherzerText, IsTheDefocusInAtMostElevenCharacters) {
    EXPECT_EQ(ScherzerTextOf(GetParam().eo, GetParam().cs), GetParam().text);
}

// The last three texts fill all eleven characters; an exponent leaves room for fewer digits.
INSTANTIATE_TEST_SUITE_P(Defocus, ScherzerText,
                         testing::Values(ScherzerCase{200, 1.2, "65.8212"},
                                         ScherzerCase{300, 1.2, "58.318486"},
                                         ScherzerCase{200, 0, "0"},
                                         ScherzerCase{200, 1e-9, "0.001900094"},
                                         ScherzerCase{200, 1e-13, "1.90009e-05"},
                                         ScherzerCase{1, 1e300, "2.3622e+152"}));

} // namespace
