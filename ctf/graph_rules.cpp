/*
 * Decides whether a record's values give a graph and whether a second curve can be laid over the
 * first. GraphValuesRefusal applies the field rules to the stored texts and then the kind's own
 * refusal to the parsed numbers, so the two must agree in the record it is given. A null pointer
 * means acceptance throughout.
 */
#include "ctf/graph_rules.h"

#include "ctf/number_text.h"
#include "ctf/range_rules.h"

namespace {

// Both tables are constants of static lifetime, so the reference GraphFieldRules returns stays
// valid.
constexpr auto InverseFrequencyRules = ParameterRules(0, InverseFrequencyFieldRules);
constexpr auto DefocusRules = ParameterRules(0, DefocusFieldRules);

// Both ends rounding to 0 would leave an axis of no width.
bool DefocusRangeVanishes(const EmParametersRecord& p) {
    return OutwardUp(p.dfMax) == 0 && OutwardDown(p.dfMin) == 0;
}

} // namespace

const std::array<FieldRule, ParameterFieldCount>& GraphFieldRules(GraphKind kind) {
    return kind == GraphKind::InverseFrequency ? InverseFrequencyRules : DefocusRules;
}

const char* InverseFrequencyInputRefusal(const EmParametersRecord& p) {
    // The field rule for Gmax is AtLeastZero, which lets 0 through, so zero has to be stopped
    // here.
    if (p.gMax == 0) return "Do not input zero for GMAX!";
    // A Gmax that rounds to 0 would put the right end of the axis at an infinite frequency.
    if (RoundToSignificant(1, RoundDirection::Down, p.gMax) == 0)
        return "Do not input less than 0.0000001 for GMAX!";
    return nullptr;
}

const char* DefocusInputRefusal(const EmParametersRecord& p) {
    // Zero also passes this field's AtLeastZero rule.
    if (p.gInverse == 0) return "Do not input zero for G!";
    if (DefocusRangeVanishes(p))
        return "Do not input DFMAX and DFMIN\nboth nearer to zero than 0.0000001!";
    return nullptr;
}

const char* FieldWarning(const FieldRule& rule, int refusalCode) {
    // Any code but the field's own is taken as the range order's, so pass only a non-zero code
    // that RefusalCode gave for this same rule; a rule without an order would be dereferenced
    // through null. Gmax 5 against Gmin 3 passes its own rule, gets code 12 rather than 9, and so
    // shows the order's warning.
    return refusalCode == rule.refusalCode ? rule.warning : rule.order->warning;
}

const char* GraphValuesRefusal(const EmParametersRecord& p, GraphKind kind) {
    // The table's order decides which warning appears when several fields are wrong.
    for (const FieldRule& rule : GraphFieldRules(kind)) {
        const int code = RefusalCode(rule, ReadNumber(EmTextOf(p, rule.field)), p);
        if (code != 0) return FieldWarning(rule, code);
    }
    return kind == GraphKind::InverseFrequency ? InverseFrequencyInputRefusal(p)
                                               : DefocusInputRefusal(p);
}

const char* CompareRefusal(bool firstShown, const CurveSnapshot& first, ValueScale firstScale,
                           const PreparedGraph& curve, ValueScale scale) {
    // The snapshot's fields are consulted only once the first graph is known to be shown.
    if (!firstShown) return "First graph NOT ready!\nCannot compare graphs.";
    // The axes of the other kind measure another quantity; their ranges are not comparable.
    if (first.graphKind != curve.graphKind) return "Different graph kind!\nCannot compare graphs.";
    // The ends are compared exactly, without a tolerance, so any difference in the prepared ranges
    // refuses the curve.
    const bool sameHorizontal = curve.graphKind == GraphKind::InverseFrequency
                                    ? first.gHigh == curve.gHigh && first.gLow == curve.gLow
                                    : first.dfHigh == curve.dfHigh && first.dfLow == curve.dfLow;
    if (!sameHorizontal) return "Different horizontal scale!\nCannot compare graphs.";
    if (first.valueTop != curve.valueTop || first.valueBottom != curve.valueBottom)
        return "Different vertical scale!\nCannot compare graphs.";
    if (firstScale != scale) return "Different graph mode!\nCannot compare graphs.";
    return nullptr;
}
