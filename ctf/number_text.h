// Numbers as texts, independent of the process locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reads a real the way the C library's atof does: optional leading white space, optional
// sign, digits with an optional decimal point and exponent; stops at the first character
// that does not fit; no leading number reads as 0. No "inf", "nan" or hexadecimal forms.
double ReadNumber(std::string_view text);
// Where the number that ReadNumber reads ends (leading blanks included), or 0 when the text
// does not begin with a number.
std::size_t NumberTextEnd(std::string_view text);
// Reads a leading integer the way atoi does.
long ReadInteger(std::string_view text);
// The C general format with the given significant digits (printf "%.*g").
std::string FormatGeneral(double value, int digits);
// The decimal number that the value prints as with 15 significant digits.
double DecimalOf15(double value);
