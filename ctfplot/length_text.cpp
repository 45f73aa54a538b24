/*
 * Splits a text into a number and an optional unit suffix, and converts the number through
 * nanometres when its unit is not the one wanted.
 */
#include "ctfplot/length_text.h"

#include "ctf/number_text.h"

namespace {

struct UnitRow {
    std::string_view suffix;
    LengthUnit unit;
};
// No suffix here is the ending of another, so the order of the rows does not affect which one
// matches.
constexpr UnitRow Units[] = {
    {"um", LengthUnit::Micrometre}, {"nm", LengthUnit::Nanometre}, {"A", LengthUnit::Angstrom}};

// Divisions by 10 and 1000 rather than products with their inverses, which are not exact.
double ToNm(double value, LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Angstrom: return value / 10;
    case LengthUnit::Nanometre: return value;
    case LengthUnit::Micrometre: return value * 1000;
    }
    return value;
}

double FromNm(double nm, LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Angstrom: return nm * 10;
    case LengthUnit::Nanometre: return nm;
    case LengthUnit::Micrometre: return nm / 1000;
    }
    return nm;
}

} // namespace

std::optional<double> ReadLength(std::string_view text, LengthUnit plain, LengthUnit wanted) {
    LengthUnit unit = plain;
    for (const UnitRow& row : Units)
        if (text.ends_with(row.suffix)) {
            text.remove_suffix(row.suffix.size());
            unit = row.unit;
            break;
        }
    // A bare suffix such as "nm" leaves nothing after the removal and is refused here.
    if (text.empty() || !IsWholeNumber(text)) return std::nullopt;
    const double value = ReadNumber(text);
    // For 50A wanted in micrometres, ToNm gives 5 and FromNm gives 0.005.
    return unit == wanted ? value : FromNm(ToNm(value, unit), wanted);
}
