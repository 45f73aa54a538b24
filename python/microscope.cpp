/*
 * Builds a Microscope from seven numbers or from a catalogue entry's texts, and gives Python both
 * ways. Each path checks every value against its field's rule, fills an EmParametersRecord with
 * numbers and texts together, and ends in FromRecord, which derives the coefficients from the
 * finished record. The Python properties have no setters, so a script cannot change a value and
 * leave the coefficients behind. Refused values and failed lookups become ValueError, and a file
 * that will not open becomes OSError.
 */
#include "python/microscope.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "catalogue_file/model_lookup.h"
#include "catalogue_file/read_only_catalogue.h"
#include "ctf/field_rules.h"
#include "ctf/number_text.h"
#include "ctf/scherzer_text.h"
#include "ctf/warning_text.h"
#include "python/bindings.h"

namespace py = pybind11;

namespace {

// The keyword of each instrument field, in EmField order.
constexpr std::array<const char*, InstrumentFieldCount> Keywords = {
    "eo_kv", "alpha_mrad", "cs_mm", "cc_mm", "di_over_i", "dv_over_v", "de_ev"};

// The rules the dialogs apply; their control ids do not matter here.
constexpr auto Rules = InstrumentRules(0);

// The field's number indexes both Rules and Keywords, so the two must keep the same order. The
// message prints 17 digits, enough to tell any two doubles apart, so a value barely past a limit
// is not shown as the limit itself.
void CheckValue(EmField field, double value) {
    const FieldRule& rule = Rules[int(field)];
    if (RefusalCode(rule, value) != 0)
        throw py::value_error(std::string(Keywords[int(field)]) + "=" + FormatGeneral(value, 17) +
                              ": " + OneLine(rule.warning));
}

// The record must be complete before this call: the coefficients are derived from it once and are
// not refreshed if it changes later.
Microscope FromRecord(const EmParametersRecord& record, std::string name) {
    return {record, DeriveCtfCoefficients(record), std::move(name)};
}

// The catalogue's seven texts, read as the dialog reads them.
Microscope FromTexts(const ModelLookup& lookup, const std::string& name) {
    // Needs a lookup whose result is Found. The record keeps the catalogue's own texts, so a
    // caption shows a value as the entry writes it. Each text is checked before it is stored, and
    // the first bad one throws, leaving the later fields unread.
    EmParametersRecord record;
    for (int i = 0; i < InstrumentFieldCount; ++i) {
        CheckValue(EmField(i), ReadNumber(lookup.texts[i]));
        SetEmValueOf(record, EmField(i), lookup.texts[i]);
    }
    // The name kept is the search text of the caller, not lookup.entryName: a search for "300"
    // leaves "300" even if the entry's name is longer.
    return FromRecord(record, name);
}

// The second argument has two meanings: for NoCatalogue it is already the full message, for the
// other refusals it is the catalogue's path, built into a sentence.
std::string LookupRefusal(const ModelLookup& lookup, const std::string& catalogue) {
    switch (lookup.result) {
    case ModelLookupResult::NoCatalogue: return catalogue;
    case ModelLookupResult::NoMatch:
        return "no model name in " + catalogue + " contains this text (case-sensitive)";
    case ModelLookupResult::Incomplete:
        return "the entry \"" + lookup.entryName + "\" of " + catalogue + " lacks values";
    case ModelLookupResult::OverLong:
        return "the entry \"" + lookup.entryName + "\" of " + catalogue +
               " has a value longer than " + std::to_string(EntryValueLimit) + " characters";
    // Found is listed rather than covered by a default, so a compiler can warn here when a new
    // result is added to the enum.
    case ModelLookupResult::Found: break;
    }
    return {};
}

Microscope FromCatalogue(const std::string& name, const std::optional<std::string>& path) {
    // The length is counted in bytes of UTF-8, the form in which pybind11 passes a str, so an
    // accented letter counts as two or more.
    if (name.size() > EntryNameLimit)
        throw py::value_error("a model name has at most " + std::to_string(EntryNameLimit) +
                              " characters");
    ModelLookup lookup;
    std::string catalogue;
    if (path) {
        // The pointer closes the file on each way out of the block, also when the lookup throws.
        // It does not call fclose for a null file.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path->c_str(), "rb"),
                                                             std::fclose);
        if (!file) {
            // This reads errno as fopen left it, so no call that could change errno may come in
            // between. Python picks the fitting subclass, such as FileNotFoundError.
            PyErr_SetFromErrnoWithFilename(PyExc_OSError, path->c_str());
            throw py::error_already_set();
        }
        lookup = LookUpModelIn(file.get(), name);
        catalogue = *path;
    } else {
        // The catalogue ctfplot --model reads, only read.
        ReadOnlyCatalogue opened = ReadOnlyCatalogue::Open();
        lookup = opened.LookUp(name);
        // When no catalogue is open, the reason takes the path's place for LookupRefusal. It is
        // stored in a string outside the block because opened is gone by the time the message is
        // built.
        catalogue = opened.IsOpen() ? opened.Path() : opened.Problem();
    }
    if (lookup.result != ModelLookupResult::Found)
        throw py::value_error("model \"" + name + "\": " + LookupRefusal(lookup, catalogue));
    return FromTexts(lookup, name);
}

// The value passes through the text form, so a script gets the rounded number the program stores
// and not one with more digits. It is worked out anew at each read, from the voltage and Cs alone.
double ScherzerDefocusOf(const Microscope& m) {
    return ReadNumber(ScherzerTextOf(m.record.eo, m.record.cs));
}

} // namespace

Microscope MakeMicroscope(double eoKv, double alphaMrad, double csMm, double ccMm, double dIOverI,
                          double dVOverV, double dEEv) {
    const std::array<double, InstrumentFieldCount> values = {eoKv,    alphaMrad, csMm, ccMm,
                                                             dIOverI, dVOverV,   dEEv};
    // All seven values are checked before the record is filled. The arrays values and slots must
    // both follow EmField order, since one index serves them and Keywords.
    for (int i = 0; i < InstrumentFieldCount; ++i)
        CheckValue(EmField(i), values[i]);
    EmParametersRecord record;
    const std::array<double*, InstrumentFieldCount> slots = {
        &record.eo,      &record.alpha,   &record.cs, &record.cc,
        &record.dIOverI, &record.dVOverV, &record.dE};
    for (int i = 0; i < InstrumentFieldCount; ++i) {
        // SetEmValueOf sets the number from the text as well as the text, so it has to run before
        // the direct assignment, which then puts back the exact value.
        SetEmValueOf(record, EmField(i), ValueText(EmField(i), values[i]));
        // The value itself, whether or not the field's 11 characters hold all of its text.
        *slots[i] = values[i];
    }
    return FromRecord(record, {});
}

std::string ValueText(EmField field, double value) {
    const EmParametersRecord startUp;
    // The comparison is by number, so 300 and 300.0 from a script give the same text as the
    // start-up field if that field reads 300.
    if (value == ReadNumber(EmTextOf(startUp, field))) return EmTextOf(startUp, field);
    // Fixed notation of a double fits: the largest has 309 digits before the point, and the
    // smallest, 5e-324, takes 326 characters. to_chars writes no closing zero, so the end pointer
    // sets the length.
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, end.ptr);
}

void BindMicroscope(py::module_& module) {
    // A default record supplies the default arguments. pybind11 converts them when the constructor
    // is bound, so they are fixed at import.
    const EmParametersRecord startUp;
    py::class_<Microscope>(module, "Microscope",
                           R"(The instrument: the seven values of the graph dialogs.

Parameters
----------
eo_kv : float
    Accelerating voltage, kV (1 <= eo_kv <= 3500).
alpha_mrad : float
    Illumination semi-angle, mrad (0 <= alpha_mrad <= 1570).
cs_mm : float
    Spherical aberration coefficient, mm (>= 0).
cc_mm : float
    Chromatic aberration coefficient, mm (>= 0).
di_over_i : float
    Relative instability of the objective lens current (>= 0).
dv_over_v : float
    Relative instability of the high voltage (>= 0).
de_ev : float
    Energy spread of the source, eV (>= 0).

The defaults are the values the program starts with. A value outside its field's limits
raises ValueError with the dialog's warning, as ctfplot reports it.)")
        .def(py::init(&MakeMicroscope), py::kw_only(), py::arg("eo_kv") = startUp.eo,
             py::arg("alpha_mrad") = startUp.alpha, py::arg("cs_mm") = startUp.cs,
             py::arg("cc_mm") = startUp.cc, py::arg("di_over_i") = startUp.dIOverI,
             py::arg("dv_over_v") = startUp.dVOverV, py::arg("de_ev") = startUp.dE)
        .def_static("from_catalogue", &FromCatalogue, py::arg("name"), py::arg("path") = py::none(),
                    R"(The first catalogue entry whose name contains `name`, case and all.

Parameters
----------
name : str
    A part of the entry's name, as EM Models > OK and ctfplot --model match it.
path : str, optional
    The catalogue file (data.ctf). Without it, the catalogue ctfplot reads: data.ctf in
    the current folder, else the per-user catalogue.

Raises
------
ValueError
    No entry matches, the entry lacks values or a value breaks its field's limits.
OSError
    The file at `path` cannot be opened.)")
        .def_property_readonly("eo_kv", [](const Microscope& m) { return m.record.eo; })
        .def_property_readonly("alpha_mrad", [](const Microscope& m) { return m.record.alpha; })
        .def_property_readonly("cs_mm", [](const Microscope& m) { return m.record.cs; })
        .def_property_readonly("cc_mm", [](const Microscope& m) { return m.record.cc; })
        .def_property_readonly("di_over_i", [](const Microscope& m) { return m.record.dIOverI; })
        .def_property_readonly("dv_over_v", [](const Microscope& m) { return m.record.dVOverV; })
        .def_property_readonly("de_ev", [](const Microscope& m) { return m.record.dE; })
        .def_property_readonly(
            "name",
            [](const Microscope& m) -> std::optional<std::string> {
                // MakeMicroscope leaves the name empty, which is how given values are told from a
                // catalogue entry here.
                if (m.name.empty()) return std::nullopt;
                return m.name;
            },
            "The catalogue entry's name; None for given values.")
        .def_property_readonly(
            "wavelength_nm", [](const Microscope& m) { return m.coefficients.wavelength; },
            "Electron wavelength lambda, nm (the model's relativistic formula).")
        .def_property_readonly(
            "q0_per_nm", [](const Microscope& m) { return m.coefficients.q0; },
            "Illumination aperture q0 = alpha / lambda, nm^-1.")
        .def_property_readonly(
            "focus_spread_nm", [](const Microscope& m) { return m.coefficients.focusSpread; },
            "Focus spread Delta of the temporal-coherence envelope, nm.")
        .def_property_readonly("scherzer_defocus_nm", &ScherzerDefocusOf,
                               "Scherzer defocus, nm, with the 8 digits the program stores "
                               "(positive: underfocus).")
        .def("__repr__", [](const Microscope& m) {
            // The text is a constructor call with the same keywords, and 17 digits bring back the
            // same doubles. The name is left out, so a microscope rebuilt from this text has none.
            std::string text = "Microscope(";
            const std::array<double, InstrumentFieldCount> values = {
                m.record.eo,      m.record.alpha,   m.record.cs, m.record.cc,
                m.record.dIOverI, m.record.dVOverV, m.record.dE};
            for (int i = 0; i < InstrumentFieldCount; ++i)
                text +=
                    std::string(i ? ", " : "") + Keywords[i] + "=" + FormatGeneral(values[i], 17);
            return text + ")";
        });
}
