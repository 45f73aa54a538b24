/*
 * Judges a field's reading by the field's own rule and then by its order against the other end of
 * a range, in the given record or in EmParameters.
 */
#include "ctf/field_rules.h"

#include <cmath>

#include "ctf/number_text.h"

bool InRangeOrder(const RangeOrder& order, double reading) {
    return InRangeOrder(order, reading, EmParameters);
}

bool InRangeOrder(const RangeOrder& order, double reading, const EmParametersRecord& parameters) {
    const double partner = ReadNumber(EmTextOf(parameters, order.partner));
    // Both comparisons are strict, so equal ends are refused, as is a partner that reads as NaN.
    return order.side == RangeSide::Below ? reading < partner : reading > partner;
}

int RefusalCode(const FieldRule& rule, double reading) {
    return RefusalCode(rule, reading, EmParameters);
}

int RefusalCode(const FieldRule& rule, double reading, const EmParametersRecord& parameters) {
    // The field's own limit goes first, so its code wins when both rules are broken.
    if (!std::isfinite(reading) || !rule.accepts(reading)) return rule.refusalCode;
    if (rule.order != nullptr && !InRangeOrder(*rule.order, reading, parameters))
        return rule.order->refusalCode;
    return 0;
}
