/*
 * Reaches the text and the number of a microscope parameter by its EmField, either in the shared
 * record EmParameters or in a record the caller owns. One table of member pointers, indexed by the
 * enum's value, serves all the accessors, so a field's text and number stay paired. SetEmValueOf
 * writes both together, while a text changed through the reference from EmText leaves the number
 * behind until RereadEmValue is called.
 */
#include "ctf/em_parameters.h"

#include "ctf/number_text.h"

EmParametersRecord EmParameters;

namespace {

// Pointers to members, not to data, let the same row work on any record.
struct FieldSlots {
    std::string EmParametersRecord::*text;
    double EmParametersRecord::*value;
};

// In EmField order.
constexpr FieldSlots Slots[EmFieldCount] = {
    {&EmParametersRecord::eoText, &EmParametersRecord::eo},
    {&EmParametersRecord::alphaText, &EmParametersRecord::alpha},
    {&EmParametersRecord::csText, &EmParametersRecord::cs},
    {&EmParametersRecord::ccText, &EmParametersRecord::cc},
    {&EmParametersRecord::dIOverIText, &EmParametersRecord::dIOverI},
    {&EmParametersRecord::dVOverVText, &EmParametersRecord::dVOverV},
    {&EmParametersRecord::dEText, &EmParametersRecord::dE},
    {&EmParametersRecord::defocusText, &EmParametersRecord::defocus},
    {&EmParametersRecord::gMaxText, &EmParametersRecord::gMax},
    {&EmParametersRecord::gMinText, &EmParametersRecord::gMin},
    {&EmParametersRecord::gInverseText, &EmParametersRecord::gInverse},
    {&EmParametersRecord::dfMaxText, &EmParametersRecord::dfMax},
    {&EmParametersRecord::dfMinText, &EmParametersRecord::dfMin},
};

} // namespace

std::string& EmText(EmField field) {
    return EmParameters.*Slots[static_cast<int>(field)].text;
}

// The defaults sit in a record of their own, built on the first call, so edits to EmParameters do
// not reach them.
const std::string& EmDefaultText(EmField field) {
    static const EmParametersRecord defaults;
    return defaults.*Slots[static_cast<int>(field)].text;
}

double& EmValue(EmField field) {
    return EmParameters.*Slots[static_cast<int>(field)].value;
}

void SetEmValue(EmField field, std::string_view text) {
    SetEmValueOf(EmParameters, field, text);
}

const std::string& EmTextOf(const EmParametersRecord& record, EmField field) {
    return record.*Slots[static_cast<int>(field)].text;
}

double EmValueOf(const EmParametersRecord& record, EmField field) {
    return record.*Slots[static_cast<int>(field)].value;
}

void SetEmValueOf(EmParametersRecord& record, EmField field, std::string_view text) {
    const FieldSlots& slots = Slots[static_cast<int>(field)];
    // The cut comes before the reading, so the number matches what is stored: "123456789.123" is
    // kept as "123456789.1" and read from that.
    record.*slots.text = std::string(text.substr(0, ValueTextLimit));
    record.*slots.value = ReadNumber(record.*slots.text);
}

void RereadEmValue(EmField field) {
    EmValue(field) = ReadNumber(EmText(field));
}
