// Numbers as texts, independent of the process locale.
#pragma once

#include <string>
#include <string_view>

// Reads a real the way the C library's atof does: optional leading white space, optional
// sign, digits with an optional decimal point and exponent; stops at the first character
// that does not fit; no leading number reads as 0. No "inf", "nan" or hexadecimal forms.
double ReadNumber(std::string_view text);
// True when the text is one such number and nothing else but blanks around it: "2e2", "-0",
// ".5" and "5." are, while "1,2", "2x", "1e" and "" are not.
bool IsWholeNumber(std::string_view text);
// Reads a leading integer the way atoi does.
long ReadInteger(std::string_view text);
// The C general format with the given significant digits (printf "%.*g").
std::string FormatGeneral(double value, int digits);
// The decimal number that the value prints as with 15 significant digits.
double DecimalOf15(double value);
