#include "ctf/field_rules.h"

#include <cmath>

#include "ctf/number_text.h"

bool InRangeOrder(const RangeOrder& order, double reading) {
    const double partner = ReadNumber(EmText(order.partner));
    return order.side == RangeSide::Below ? reading < partner : reading > partner;
}

int RefusalCode(const FieldRule& rule, double reading) {
    if (!std::isfinite(reading) || !rule.accepts(reading)) return rule.refusalCode;
    if (rule.order != nullptr && !InRangeOrder(*rule.order, reading))
        return rule.order->refusalCode;
    return 0;
}
