// What the two graph commands accept, on values: the rules of each kind's fields (without
// the dialogs' controls, which each dialog pairs with them), the refusals of accepted
// values, and whether a curve can be laid over the first graph.
#pragma once

#include <array>

#include "ctf/em_parameters.h"
#include "ctf/field_rules.h"
#include "ctf/prepared_graph.h"

// The code a range end leaves when it is not on its side of the other end; the other end's
// own refusal keeps the code of its field.
constexpr int RangeOrderRefusalCode = 12;

// The EM field's text once the values no longer come from a catalogue model.
constexpr const char* UnknownModelName = "Name Unknown";

inline constexpr const char* GMinWarning = "Input a proper value!\n          (Gmax<Gmin)";
inline constexpr RangeOrder GMaxBelowGMin{RangeSide::Below, EmField::GMin, RangeOrderRefusalCode,
                                          GMinWarning};
inline constexpr RangeOrder GMinAboveGMax{RangeSide::Above, EmField::GMax, 10, GMinWarning};
inline constexpr const char* DfMinWarning = "Input a proper value!\n        (DFmin<DFmax)";
inline constexpr RangeOrder DfMaxAboveDfMin{RangeSide::Above, EmField::DfMin, RangeOrderRefusalCode,
                                            DfMinWarning};
inline constexpr RangeOrder DfMinBelowDfMax{RangeSide::Below, EmField::DfMax, 10, DfMinWarning};

// The three fields of each graph kind after the instrument's seven.
inline constexpr std::array<FieldRule, 3> InverseFrequencyFieldRules{{
    {0, EmField::Defocus, WithinDefocusLimit, 8, "Input a proper value!\n       (|DF|<=100000)"},
    {0, EmField::GMax, AtLeastZero, 9, "Input a proper value!\n             (0<Gmax)",
     &GMaxBelowGMin},
    {0, EmField::GMin, AboveZero, 10, GMinWarning, &GMinAboveGMax},
}};
inline constexpr std::array<FieldRule, 3> DefocusFieldRules{{
    {0, EmField::GInverse, AtLeastZero, 8, "Input a proper value!\n                (0<G)"},
    {0, EmField::DfMax, WithinDefocusLimit, 9, "Input a proper value!\n    (|DFmax|<=100000)",
     &DfMaxAboveDfMin},
    {0, EmField::DfMin, WithinDefocusLimit, 10, DfMinWarning, &DfMinBelowDfMax},
}};

// A dialog's table: the instrument rows with the ids from firstInstrumentId on, then the
// kind's rows with their ids.
constexpr std::array<FieldRule, ParameterFieldCount>
DialogFieldRules(int firstInstrumentId, const std::array<FieldRule, 3>& kindRules,
                 const std::array<int, 3>& kindIds) {
    std::array<FieldRule, 3> rows = kindRules;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].controlId = kindIds[i];
    return ParameterRules(firstInstrumentId, rows);
}

// The ten rules of a graph kind's fields, ids 0.
const std::array<FieldRule, ParameterFieldCount>& GraphFieldRules(GraphKind kind);

// What a graph command refuses of accepted values before it computes anything: the stop
// message's text, or nullptr when the values give a graph.
const char* InverseFrequencyInputRefusal(const EmParametersRecord& parameters);
const char* DefocusInputRefusal(const EmParametersRecord& parameters);

// The warning of a field rule's refusal code: the field's own, or its range order's.
const char* FieldWarning(const FieldRule& rule, int refusalCode);
// The warning of the first of the kind's fields whose rule refuses its text, else the graph
// command's refusal of the values; nullptr when the values give a graph.
const char* GraphValuesRefusal(const EmParametersRecord& parameters, GraphKind kind);

// The message that refuses laying the curve (prepared as a compared one, on the scale) over
// the first graph (shown, with its snapshot and scale), or nullptr when it fits.
const char* CompareRefusal(bool firstShown, const CurveSnapshot& first, ValueScale firstScale,
                           const PreparedGraph& curve, ValueScale scale);
