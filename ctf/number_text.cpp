/*
 * Scans numbers with its own character tests and converts them in a fixed C locale, so the process
 * locale has no say. The Skip helpers take a text and an index and return the first index past
 * what they skip, or the same index when nothing matches, which lets NumberTextEnd chain them.
 * ReadNumber converts just the prefix that NumberTextEnd accepts, while ReadInteger uses the same
 * helpers but accumulates the digits itself. DecimalOf15 is a round trip through FormatGeneral and
 * ReadNumber.
 */
#include "ctf/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Conversion in the C locale, whatever the process locale says about the decimal point.
locale_t ClassicLocale() {
    // Created on the first call and kept for the life of the process, so callers must not free it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

std::size_t SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

std::size_t SkipSign(std::string_view text, std::size_t i) {
    return i < text.size() && (text[i] == '+' || text[i] == '-') ? i + 1 : i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

} // namespace

std::size_t NumberTextEnd(std::string_view text) {
    const std::size_t begin = SkipBlanks(text);
    std::size_t i = SkipSign(text, begin);
    const std::size_t integerEnd = SkipDigits(text, i);
    std::size_t digitCount = integerEnd - i;
    i = integerEnd;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, i + 1);
        digitCount += fractionEnd - (i + 1);
        i = fractionEnd;
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, while "." and "-" give 0.
    if (digitCount == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const std::size_t exponentDigits = SkipSign(text, i + 1);
        const std::size_t exponentEnd = SkipDigits(text, exponentDigits);
        // An exponent without digits is left outside the number: "2e+" ends at 1, "2e+3" at 4.
        if (exponentEnd > exponentDigits) i = exponentEnd;
    }
    return i;
}

double ReadNumber(std::string_view text) {
    const std::size_t end = NumberTextEnd(text);
    if (end == 0) return 0;
    // Only the scanned number reaches the converter, so it never sees "inf", "nan" or hex.
    const std::string number(text.substr(0, end));
    // strtod_l needs a terminated string, which a string_view does not promise; hence the copy.
    return strtod_l(number.c_str(), nullptr, ClassicLocale());
}

long ReadInteger(std::string_view text) {
    std::size_t i = SkipBlanks(text);
    const bool negative = i < text.size() && text[i] == '-';
    i = SkipSign(text, i);
    long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        // Accumulated toward the sign so that LONG_MIN is reachable; saturates like strtol.
        if (negative) {
            // Tested before multiplying, because signed overflow is undefined. With a 64-bit long
            // and digit 8 the bound is -922337203685477580; a value equal to it passes and becomes
            // exactly LONG_MIN, while digit 9 saturates.
            if (value < (LONG_MIN + digit) / 10) return LONG_MIN;
            value = value * 10 - digit;
        } else {
            if (value > (LONG_MAX - digit) / 10) return LONG_MAX;
            value = value * 10 + digit;
        }
    }
    return value;
}

std::string FormatGeneral(double value, int digits) {
    char buffer[512];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    // to_chars writes no terminator, so the length has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

double DecimalOf15(double value) {
    // Infinity and NaN would print as words, which ReadNumber turns into 0, so they are passed
    // through unchanged.
    if (!std::isfinite(value)) return value;
    return ReadNumber(FormatGeneral(value, 15));
}
