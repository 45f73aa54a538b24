/*
 * Checks the options of the extended model and words their refusals. The range of a value comes
 * from a table that pairs a predicate with the end of its message, while the other two checks
 * weigh an option against the CTF kind or the display. The checks do not call one another, so a
 * caller has to run each one it needs.
 */
#include "ctf/extension_rules.h"

#include <cmath>

namespace {

struct ValueRule {
    bool (*accepts)(double value);
    const char* limit;
};

// NaN fails both comparisons and infinity the second, so no separate finiteness test is needed.
bool FractionBelowOne(double v) {
    return v >= 0 && v < 1;
}
bool Finite(double v) {
    return std::isfinite(v);
}
bool FiniteNotNegative(double v) {
    return std::isfinite(v) && v >= 0;
}

// Rows follow the order of ExtensionField, whose value is the index; a row out of place would
// apply another option's limit.
constexpr ValueRule Rules[ExtensionFieldCount] = {
    {FractionBelowOne, "must be at least 0 and less than 1"},
    {Finite, "must be a finite number of degrees"},
    {FiniteNotNegative, "must be a finite number of A^2, at least 0"},
    {FiniteNotNegative, "must be a finite number of nm, at least 0"},
    {Finite, "must be a finite number of degrees"},
    {FiniteNotNegative, "must be a finite length, at least 0"},
};

} // namespace

std::string CheckExtensionValue(ExtensionField field, double value) {
    const ValueRule& rule = Rules[static_cast<int>(field)];
    if (rule.accepts(value)) return {};
    return std::string(ExtensionOptionName(field)) + ' ' + rule.limit;
}

std::string CheckExtensionKind(ExtensionField field, CtfKind kind) {
    const bool phaseOnly =
        field == ExtensionField::AmplitudeContrast || field == ExtensionField::PhaseShift;
    if (!phaseOnly || kind == CtfKind::Phase) return {};
    return std::string(ExtensionOptionName(field)) +
           " applies to the phase CTF only and cannot be used with --amplitude";
}

std::string CheckThicknessDisplay(double thickness, ValueScale scale, bool absolute) {
    // Zero thickness passes on every display, whereas a non-zero one is refused even on the square
    // scale when absolute is set.
    if (thickness == 0 || (scale == ValueScale::Square && !absolute)) return {};
    return "--thickness modulates the squared CTF: give --square (the linear and |T| displays "
           "have no thickness form)";
}
