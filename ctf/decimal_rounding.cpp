/*
 * Rounds numbers by cutting their 15-digit decimal text and reading the result back as a double.
 * DigitsOf supplies the digits and exponent, RoundDecimalAtPlace cuts them at a place, and
 * RoundToSignificant chooses that place from the value's size.
 */
#include "ctf/decimal_rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ctf/number_text.h"

namespace {

// Few enough to hide the binary error: 0.3 gives 3 and fourteen zeros, where 17 digits would give
// 29999999999999999.
constexpr int SignificantDigits = 15;

// A positive value as d.dddddddddddddd times 10^exponent.
struct DecimalDigits {
    std::string digits;
    int exponent;
};

DecimalDigits DigitsOf(double magnitude) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, SignificantDigits - 1);
    const std::string_view text(buffer, result.ptr - buffer);
    const std::size_t e = text.find('e');
    std::string digits(text.substr(0, 1));
    digits += text.substr(2, e - 2);
    return {digits, static_cast<int>(ReadInteger(text.substr(e + 1)))};
}

void Increment(std::string& integer) {
    for (auto digit = integer.rbegin(); digit != integer.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    // Reached only when all digits were 9: 99 has become 00 and now turns into 100.
    integer.insert(integer.begin(), '1');
}

} // namespace

int DecimalExponent(double value) {
    return DigitsOf(value).exponent;
}

double PowerOfTen(int exponent) {
    return ReadNumber("1e" + std::to_string(exponent));
}

double RoundDecimalAtPlace(double x, int place, RoundDirection direction) {
    if (x == 0 || !std::isfinite(x)) return x;
    const DecimalDigits decimal = DigitsOf(std::fabs(x));
    // Digits of |x| / 10^place before the decimal point.
    const int integerDigits = decimal.exponent - place + 1;
    // For 123.4 at place 1 the exponent 2 leaves two integer digits: 12 with a remainder, so 120
    // down and 130 up.
    std::string integer;
    bool remainder = false;
    // |x| is smaller than one unit of the place but not 0: down gives 0, up gives one unit.
    if (integerDigits <= 0) {
        integer = "0";
        remainder = true;
    } else if (integerDigits >= SignificantDigits) {
        // No digit lies below the place, so zeros fill the gap and nothing is cut off.
        integer = decimal.digits + std::string(integerDigits - SignificantDigits, '0');
    } else {
        integer = decimal.digits.substr(0, integerDigits);
        remainder = decimal.digits.find_first_not_of('0', integerDigits) != std::string::npos;
    }
    // Works on the magnitude, so -1.2 rounded up at place 0 is -2.
    if (direction == RoundDirection::Up && remainder) Increment(integer);
    return ReadNumber((x < 0 ? "-" : "") + integer + "e" + std::to_string(place));
}

double RoundToSignificant(int digits, RoundDirection direction, double x) {
    if (!std::isfinite(x)) return x;
    const double a = DecimalOf15(std::fabs(x));
    if (a < 0.0000001) return 0;
    const int p = DecimalExponent(a);
    // Keeps one or two digits, but the place is at most 10^6: 123456789 cut to two digits gives
    // 123000000, not 120000000.
    const int q = std::min(digits == 1 ? p : p - 1, 6);
    return RoundDecimalAtPlace(std::copysign(a, x), q, direction);
}
