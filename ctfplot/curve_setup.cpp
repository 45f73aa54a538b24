/*
 * Builds one curve at a time in a record shared by the whole file: model values first, then the
 * given texts over them, the display, the checks and last the prepared graph. A compared curve
 * starts from what the one before left, so curves must be set up in index order, and each later
 * one is checked against a snapshot of the first. A failure leaves as a Refusal, with the record
 * possibly half changed. CheckCurveOptions looks at the request alone, and PreparePictureRanges
 * reads the record without changing it.
 */
#include "ctfplot/curve_setup.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "catalogue_file/catalogue_file.h"
#include "catalogue_file/read_only_catalogue.h"
#include "ctf/graph_rules.h"
#include "ctf/number_text.h"
#include "ctf/phase_resolution.h"
#include "ctf/scherzer_text.h"
#include "ctfplot/options.h"
#include "ctfplot/refusal.h"

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// As a string_view the name is compared by its characters, not by its address.
bool Given(const CurveOptions& curve, const char* name) {
    return std::any_of(curve.given.begin(), curve.given.end(),
                       [&](const OptionRow* row) { return std::string_view(row->name) == name; });
}

// Reset for index 0 only. A compared curve that gives a single text keeps the other texts and the
// display settings found here.
CurveValues current;
// The first curve, which a compared one is checked against.
CurveSnapshot firstSnapshot;

std::string CatalogueName(const ReadOnlyCatalogue& catalogue) {
    return catalogue.Path() == CatalogueFileName ? "data.ctf in the current folder"
                                                 : catalogue.Path();
}

// Words the refusal of a failed look-up. Found yields an empty text, but LoadModel does not call
// this for it.
std::string ModelRefusal(const ReadOnlyCatalogue& catalogue, const ModelLookup& lookup,
                         const std::string& name) {
    const std::string entry =
        "the entry " + Quoted(lookup.entryName) + " of " + CatalogueName(catalogue);
    switch (lookup.result) {
    case ModelLookupResult::NoCatalogue: return catalogue.Problem();
    case ModelLookupResult::NoMatch:
        return "no model name in " + CatalogueName(catalogue) + " contains " + Quoted(name) +
               " (the match is case-sensitive; see --list-models)";
    case ModelLookupResult::Incomplete: return entry + " lacks values";
    case ModelLookupResult::OverLong:
        return entry + " has a value longer than " + std::to_string(EntryValueLimit) +
               " characters";
    case ModelLookupResult::Found: break;
    }
    return {};
}

// As EM Models > OK: the seven texts and their readings, and the name as it was typed. The
// catalogue is only read.
void LoadModel(const std::string& name) {
    const std::string label = "--model " + Quoted(name);
    // Tested before the catalogue is opened, so an overlong name is refused for its length even
    // when there is no catalogue to search.
    if (name.size() > EntryNameLimit)
        throw Refusal(label + ": a model name has at most " + std::to_string(EntryNameLimit) +
                      " characters");
    ReadOnlyCatalogue catalogue = ReadOnlyCatalogue::Open();
    const ModelLookup lookup = catalogue.LookUp(name);
    if (lookup.result != ModelLookupResult::Found)
        throw Refusal(label + ": " + ModelRefusal(catalogue, lookup, name));
    // The catalogue's values are the instrument fields, in record order.
    for (int i = 0; i < CatalogueValueCount; ++i)
        SetEmValueOf(current.parameters, static_cast<EmField>(i), lookup.texts[i]);
    // The look-up matches part of a name, so the two can differ: modelName holds what was typed,
    // modelEntry the whole name of the entry found.
    current.parameters.modelName = name;
    current.modelEntry = lookup.entryName;
}

// The given texts, as typed into the fields; a changed instrument value no longer names
// the model.
void PutGivenTexts(const CurveOptions& curve) {
    for (const auto& [field, given] : curve.texts) {
        if (given.text.size() > static_cast<std::size_t>(ValueTextLimit))
            throw Refusal(std::string(given.option->name) + " " + Quoted(given.text) +
                          ": a value has at most " + std::to_string(ValueTextLimit) +
                          " characters, as in the dialog's field");
        // Texts are compared, not readings: retyping the model's "200" keeps its name, while
        // "200.0" drops it although the number is the same. The test has to come before
        // SetEmValueOf replaces the old text.
        const bool instrument = static_cast<int>(field) < InstrumentFieldCount;
        if (instrument && given.text != EmTextOf(current.parameters, field)) {
            current.parameters.modelName = UnknownModelName;
            current.modelEntry.clear();
        }
        SetEmValueOf(current.parameters, field, given.text);
    }
}

// An option this curve does not give leaves the setting already in the record: the default for the
// first curve, the previous curve's for a compared one.
void PutDisplay(const PlotRequest& request, const CurveOptions& curve) {
    current.display.ctfKind = curve.ctfKind.value_or(current.display.ctfKind);
    current.display.valueScale = curve.valueScale.value_or(current.display.valueScale);
    const bool scherzer = curve.scherzer.value_or(current.display.scherzerFocus);
    // Only the frequency graph has a Scherzer focus. For the DF graph the flag is forced off, so
    // its defocus field is checked like the others.
    current.display.scherzerFocus = scherzer && request.graphKind == GraphKind::InverseFrequency;
}

std::string FieldLabel(const CurveOptions& curve, EmField field) {
    const std::string text = Quoted(EmTextOf(current.parameters, field));
    // The model is blamed only if this very curve names it and gives no text of its own for the
    // field. A text inherited from the curve before appears under the field's option.
    const bool fromModel = !curve.texts.contains(field) && curve.model &&
                           static_cast<int>(field) < InstrumentFieldCount;
    if (fromModel) return "--model " + Quoted(*curve.model) + " gives " + text;
    return std::string(FieldOption(field).name) + " " + text;
}

// The live check of the field, then the whole-text check of its acceptance.
void CheckField(const CurveOptions& curve, const FieldRule& rule) {
    const std::string& text = EmTextOf(current.parameters, rule.field);
    const int code = RefusalCode(rule, ReadNumber(text), current.parameters);
    if (code != 0)
        throw Refusal(FieldLabel(curve, rule.field) + ": " + OneLine(FieldWarning(rule, code)));
    // Asks whether the whole text is a number, not whether it is an integer. It comes second, so a
    // text that fails both tests is refused with the warning of its code.
    if (!IsWholeNumber(text))
        throw Refusal(FieldLabel(curve, rule.field) + " is not a number: " + OneLine(rule.warning));
}

// Whether a picture of the extended model reads the field of the other graph's dialog: both
// read the frequency range, the map also the defocus range.
bool PictureReads(const PlotRequest& request, EmField field) {
    if (field == EmField::GMax || field == EmField::GMin)
        return request.thonPath || request.mapPath || request.psfPath;
    if (field == EmField::DfMax || field == EmField::DfMin) return request.mapPath.has_value();
    return false;
}

// The fields of the graph's dialog (the DF graph's readouts also read the defocus, the
// pictures the ranges of the other graph), the ones given for this curve first, so that a
// refusal names what was typed.
std::vector<const FieldRule*> FieldsToCheck(const PlotRequest& request, const CurveOptions& curve) {
    // Returns pointers to the rules that GraphFieldRules hands out, not copies, in the order in
    // which SetUpCurve checks them; the first failing rule decides the message.
    const bool overFrequency = request.graphKind == GraphKind::InverseFrequency;
    const GraphKind otherKind = overFrequency ? GraphKind::Defocus : GraphKind::InverseFrequency;
    std::vector<const FieldRule*> rules;
    for (const FieldRule& rule : GraphFieldRules(request.graphKind))
        rules.push_back(&rule);
    for (const FieldRule& rule : GraphFieldRules(otherKind))
        if ((!overFrequency && rule.field == EmField::Defocus) || PictureReads(request, rule.field))
            rules.push_back(&rule);
    // The Scherzer defocus takes the place of the locked field's text.
    if (current.display.scherzerFocus)
        std::erase_if(rules, [](const FieldRule* rule) { return rule->field == EmField::Defocus; });
    // Stable, so each group keeps the order of its rules: with rules A, B, C and only C given, the
    // checks run C, A, B.
    std::stable_partition(rules.begin(), rules.end(),
                          [&](const FieldRule* rule) { return curve.texts.contains(rule->field); });
    return rules;
}

// Applies the rules that look at the parameters together, so it runs after the single fields have
// passed. A null answer means accepted.
void RefuseAcceptedValues(GraphKind kind) {
    const bool overFrequency = kind == GraphKind::InverseFrequency;
    const char* refusal = overFrequency ? InverseFrequencyInputRefusal(current.parameters)
                                        : DefocusInputRefusal(current.parameters);
    if (refusal == nullptr) return;
    // Picks the field to name: GMax for the frequency graph; for the DF graph GInverse if its
    // reading is 0, otherwise the defocus range, whose label then shows both ends.
    const EmField field = overFrequency                      ? EmField::GMax
                          : current.parameters.gInverse == 0 ? EmField::GInverse
                                                             : EmField::DfMax;
    std::string label =
        std::string(FieldOption(field).name) + " " + Quoted(EmTextOf(current.parameters, field));
    if (field == EmField::DfMax)
        label += ", --dfmin " + Quoted(EmTextOf(current.parameters, EmField::DfMin));
    throw Refusal(label + ": " + OneLine(refusal));
}

} // namespace

void CheckCurveOptions(const PlotRequest& request) {
    for (const CurveOptions& curve : request.curves) {
        // An option of the other graph passes if an extra picture reads its field. With the
        // frequency graph drawn, an option for DfMax is accepted beside a map but refused beside a
        // PSF alone.
        for (const OptionRow* row : curve.given)
            if (row->onlyFor && *row->onlyFor != request.graphKind &&
                !PictureReads(request, row->field))
                throw Refusal(std::string(row->name) + " belongs to --graph " +
                              (*row->onlyFor == GraphKind::Defocus ? "df" : "g"));
        if (Given(curve, "--scherzer") && Given(curve, "--defocus"))
            throw Refusal("--scherzer and --defocus: give one of them");
        // The absolute display belongs to the whole run and the scale to a curve, so a single
        // squared curve is enough for a refusal.
        if (request.absolute && curve.valueScale == ValueScale::Square)
            throw Refusal("--abs and --square: give one display");
    }
}

void SetUpCurve(const PlotRequest& request, std::size_t index) {
    const CurveOptions& curve = request.curves[index];
    const bool compared = index > 0;
    if (!compared) {
        current.modelEntry.clear();
        current.parameters = EmParametersRecord{};
        current.display = CurveDisplay{};
    }
    // The model goes in before the texts, so that given values override it; the other way round it
    // would overwrite them.
    if (curve.model) LoadModel(*curve.model);
    PutGivenTexts(curve);
    // Has to precede the checks, because FieldsToCheck reads the Scherzer flag to decide whether
    // the defocus is checked.
    PutDisplay(request, curve);
    for (const FieldRule* rule : FieldsToCheck(request, curve))
        CheckField(curve, *rule);
    // Done after the checks, since the text is derived from eo and cs, which must have been
    // accepted first. From here on the defocus is used like a typed one.
    if (current.display.scherzerFocus)
        SetEmValueOf(current.parameters, EmField::Defocus,
                     ScherzerTextOf(current.parameters.eo, current.parameters.cs));
    RefuseAcceptedValues(request.graphKind);

    current.display.compared = compared;
    // The first curve passes null because its snapshot is taken only further down.
    current.graph = PrepareGraph(current.parameters, request.graphKind, current.display.valueScale,
                                 compared ? &firstSnapshot : nullptr);
    const PreparedGraph& graph = current.graph;
    // A frequency graph has one defocus, passed as both ends of the range, and its top frequency
    // as the limit. The DF graph has one fixed frequency and a real range.
    if (request.graphKind == GraphKind::InverseFrequency) {
        RefuseUnresolvedPhase(EmField::GMax, graph.gHigh, graph.defocus, graph.defocus,
                              "on this curve");
    } else {
        RefuseUnresolvedPhase(EmField::GInverse, graph.fixedFrequency, graph.dfLow, graph.dfHigh,
                              "over the defocus range at this spacing");
    }
    if (!compared) {
        // |T| has no negative half: its range is the upper half of the linear one.
        if (request.absolute) current.graph.valueBottom = 0;
        // Taken last, so that it describes the graph as it finally stands, including the bottom of
        // 0 set for the absolute display.
        firstSnapshot = SnapshotOf(current.graph, current.display.valueScale);
        return;
    }
    if (const char* refusal = CompareRefusal(true, firstSnapshot, firstSnapshot.valueScale, graph,
                                             current.display.valueScale))
        throw Refusal(OneLine(refusal));
}

// Takes the coefficients from the current graph, so PrepareGraph must have run for this curve. The
// field serves only to word the message.
void RefuseUnresolvedPhase(EmField field, double gHigh, double dfLow, double dfHigh,
                           const char* what) {
    const CtfCoefficients& c = current.graph.coefficients;
    if (PhaseResolved(c, gHigh, dfLow, dfHigh)) return;
    char reach[64];
    // Three significant digits are enough for the message: 12345678901234567 is shown as 1.23e+16.
    std::snprintf(reach, sizeof reach, "%.3g", PhaseHalfTurnsBound(c, gHigh, dfLow, dfHigh));
    throw Refusal(std::string(FieldOption(field).name) + " " +
                  Quoted(EmTextOf(current.parameters, field)) + ": chi reaches " + reach +
                  " half turns " + what +
                  ", beyond the 2^52 that doubles tell apart: the CTF cannot be computed there");
}

// The reference is to the shared record, so the next SetUpCurve changes what it shows. Copy
// whatever has to outlast that call.
const CurveValues& CurrentCurve() {
    return current;
}

// Reads the record as it stands, so it must be called after the first curve is set up and before a
// compared one replaces the values.
PictureRanges PreparePictureRanges(const PlotRequest& request) {
    PictureRanges ranges;
    for (GraphKind kind : {GraphKind::InverseFrequency, GraphKind::Defocus}) {
        // SetUpCurve has already applied these rules for the drawn kind, which leaves only the
        // other kind to test.
        if (kind != request.graphKind) RefuseAcceptedValues(kind);
        // A local graph, so the current one stays as prepared for drawing.
        const PreparedGraph graph =
            PrepareGraph(current.parameters, kind, current.display.valueScale);
        if (kind == GraphKind::InverseFrequency) {
            ranges.gHigh = graph.gHigh;
        } else {
            ranges.dfLow = graph.dfLow;
            ranges.dfHigh = graph.dfHigh;
        }
    }
    return ranges;
}
