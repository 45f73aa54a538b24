/*
 * Fills the voltage and Cs that the command line left open from a microscope model in the
 * catalogue. ApplyModel looks the name up once, Why words a failed lookup and Value converts one
 * text of the entry; each failure leaves as a Refusal.
 */
#include "ctffit/model_optics.h"

#include "catalogue_file/read_only_catalogue.h"
#include "ctf/number_text.h"
#include "ctffit/refusal.h"

namespace {

constexpr int VoltageValue = 0, CsValue = 2; // of the entry's seven: Eo, Alpha, Cs, ...

// Found is listed so that the switch names each result; the caller asks only about the others.
std::string Why(ModelLookupResult result, const ReadOnlyCatalogue& catalogue) {
    switch (result) {
    case ModelLookupResult::NoCatalogue:
        return catalogue.Problem().empty() ? "there is no catalogue (data.ctf)"
                                           : catalogue.Problem();
    case ModelLookupResult::NoMatch: return "no model name in " + catalogue.Path() + " holds it";
    case ModelLookupResult::Incomplete: return "the model's entry lacks values";
    case ModelLookupResult::OverLong: return "a value of the model's entry is too long";
    case ModelLookupResult::Found: break;
    }
    return {};
}

// The number is used as it stands, without conversion, so the entry must hold kV and mm.
double Value(const ModelLookup& lookup, int index, const std::string& label) {
    const std::string& text = lookup.texts[std::size_t(index)];
    if (!IsWholeNumber(text))
        throw Refusal(label + ": the model " + lookup.entryName + " has \"" + text +
                      "\" where a number belongs");
    return ReadNumber(text);
}

} // namespace

void ApplyModel(FitRequest& request) {
    if (!request.model) return;
    const std::string label = "--model \"" + *request.model + "\"";
    ReadOnlyCatalogue catalogue = ReadOnlyCatalogue::Open();
    const ModelLookup lookup = catalogue.LookUp(*request.model);
    if (lookup.result != ModelLookupResult::Found)
        throw Refusal(label + ": " + Why(lookup.result, catalogue));
    // A text is converted only when it is needed: with --voltage given, a bad voltage in the entry
    // does not stop the run.
    if (!request.voltageKv) request.voltageKv = Value(lookup, VoltageValue, label);
    if (!request.csMm) request.csMm = Value(lookup, CsValue, label);
}
