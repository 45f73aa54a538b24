// Which texts are wholly a number: the reading of a field at OK must be all its text says.
#include <gtest/gtest.h>

#include "ctf/number_text.h"

namespace {

TEST(IsWholeNumber, TakesANumberWithBlanksAroundItAndNothingElse) {
    const struct {
        const char* text;
        bool whole;
    } cases[] = {
        {"2e2", true},   {"-0", true},   {".5", true},      {"5.", true},
        {"+3E-2", true}, {" 7 ", true},  {"\t1.2\n", true}, {"100000000.0", true},
        {"1,2", false},  {"2x", false},  {"0.5mm", false},  {"1e", false},
        {"5e+", false},  {"", false},    {"  ", false},     {"-", false},
        {".", false},    {"abc", false}, {"inf", false},    {"nan", false},
        {"0x10", false}, {"1 2", false}, {"--1", false},    {"1e5.5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWholeNumber(c.text), c.whole) << '"' << c.text << '"';
}

} // namespace
