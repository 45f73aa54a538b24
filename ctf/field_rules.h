// What the two graph dialogs accept in each value field: one row per field, in the order of
// the dialog's text copy.
#pragma once

#include <array>

#include "ctf/em_parameters.h"

// The order of a range's two ends: the field's reading must lie below or above the reading
// of its partner's stored text (not its parsed value, which lags behind the text while the
// dialog reopens after a restore).
enum class RangeSide { Below, Above };

struct RangeOrder {
    RangeSide side;
    EmField partner;
    int refusalCode;
    const char* warning;
};

struct FieldRule {
    int controlId;
    EmField field;
    bool (*accepts)(double reading);
    int refusalCode;
    const char* warning;
    const RangeOrder* order = nullptr;
};

constexpr int ParameterFieldCount = 10;

constexpr bool AtLeastZero(double r) {
    return r >= 0;
}
constexpr bool AboveZero(double r) {
    return r > 0;
}
constexpr bool WithinDefocusLimit(double r) {
    return r >= -100000 && r <= 100000;
}
constexpr bool WithinVoltageLimit(double r) {
    return r >= 1 && r <= 3500;
}
constexpr bool WithinAngleLimit(double r) {
    return r >= 0 && r <= 1570;
}

// The partner's reading is that of its text in the parameters (the program's record when
// none are given).
bool InRangeOrder(const RangeOrder& order, double reading);
bool InRangeOrder(const RangeOrder& order, double reading, const EmParametersRecord& parameters);
// 0 when the reading passes the field's rule, else the code the dialog leaves behind. A
// reading that is not finite never passes.
int RefusalCode(const FieldRule& rule, double reading);
int RefusalCode(const FieldRule& rule, double reading, const EmParametersRecord& parameters);

// The seven instrument rows shared by both dialogs (ids firstId to firstId + 6), in EmField
// order; a script without dialogs passes any id.
constexpr std::array<FieldRule, InstrumentFieldCount> InstrumentRules(int firstId) {
    const int id = firstId;
    return {{
        {id, EmField::Eo, WithinVoltageLimit, 1, "Input a proper value!\n        (1<=Eo<=3500)"},
        {id + 1, EmField::Alpha, WithinAngleLimit, 2,
         "Input a proper value!\n     (0<=Alpha<=1570)"},
        {id + 2, EmField::Cs, AtLeastZero, 3, "Input a proper value!\n              (0<=Cs)"},
        {id + 3, EmField::Cc, AtLeastZero, 4, "Input a proper value!\n              (0<=Cc)"},
        {id + 4, EmField::DIOverI, AtLeastZero, 5, "Input a proper value!\n            (0<=dI/I)"},
        {id + 5, EmField::DVOverV, AtLeastZero, 6, "Input a proper value!\n            (0<=dV/V)"},
        {id + 6, EmField::DE, AtLeastZero, 7, "Input a proper value!\n              (0<=dE)"},
    }};
}

// The instrument rows followed by the three rows of the dialog's graph kind.
constexpr std::array<FieldRule, ParameterFieldCount>
ParameterRules(int firstInstrumentId, const std::array<FieldRule, 3>& kindRules) {
    const auto instrument = InstrumentRules(firstInstrumentId);
    return {{
        instrument[0],
        instrument[1],
        instrument[2],
        instrument[3],
        instrument[4],
        instrument[5],
        instrument[6],
        kindRules[0],
        kindRules[1],
        kindRules[2],
    }};
}
