/*
 * Draws the graph of one CTF curve into a PNG file for a Python script. BindGraph registers
 * GraphPngFile as graph_png, and GraphPngFile builds a GraphInputs from the arguments: ChooseCurve
 * settles the curve, CheckInstrumentTexts vets the microscope's texts and PutGraphFields writes
 * the six graph fields. The value checks all come before the AtomicFile is opened, so a refused
 * value touches no file. The picture is then drawn in memory, appended in one piece and committed
 * last. Refused values reach the script as ValueError, file faults as OSError and an empty picture
 * as MemoryError.
 */
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <new>
#include <optional>

#include "atomic_file/atomic_file.h"
#include "ctf/extension_rules.h"
#include "ctf/graph_rules.h"
#include "ctf/number_text.h"
#include "ctf/warning_text.h"
#include "image/file_output.h"
#include "picture/graph_picture.h"
#include "picture/graph_png.h"
#include "python/bindings.h"
#include "python/curve_options.h"
#include "python/image_arrays.h"
#include "python/microscope.h"

namespace py = pybind11;

namespace {

constexpr int PictureSideLimit = 32767; // ctfplot's --size: the largest coordinate drawn

// A graph field given in a script, with its keyword for the refusals.
struct GivenField {
    EmField field;
    // Points at a string literal in the caller, so nothing here owns or frees it.
    const char* keyword;
    double value;
};

// The text of each given graph field, as ctfplot's option of the same text would set it.
void PutGraphFields(EmParametersRecord& parameters, const std::array<GivenField, 6>& given) {
    for (const GivenField& f : given) {
        // NaN and infinities are turned away before a text is made of them.
        if (!std::isfinite(f.value))
            throw py::value_error(std::string(f.keyword) + "=" + FormatGeneral(f.value, 17) +
                                  ": a finite number is needed");
        const std::string text = ValueText(f.field, f.value);
        // A text of exactly ValueTextLimit characters still passes. 0.0000005 needs nine and fits
        // in 11; 1.23456789012 needs 13 and is refused rather than rounded, so the caption cannot
        // differ from the value asked for.
        if (text.size() > std::size_t(ValueTextLimit))
            throw py::value_error(std::string(f.keyword) + "=" + FormatGeneral(f.value, 17) +
                                  ": the graph's field holds at most " +
                                  std::to_string(ValueTextLimit) + " characters, " + text +
                                  " has " + std::to_string(text.size()));
        // Fields are set one at a time, so a refusal at a later entry leaves the earlier ones
        // changed. The caller passes a record of its own that is dropped with the exception.
        SetEmValueOf(parameters, f.field, text);
    }
}

// The instrument's texts as the caption shows them; refused when one does not read back as
// the value the curve is drawn with (more digits than the field's 11 characters).
void CheckInstrumentTexts(const Microscope& microscope) {
    const EmParametersRecord& record = microscope.record;
    // The order must be that of the first InstrumentFieldCount enumerators of EmField, because the
    // loop turns the index i straight into a field. Two entries swapped would compare one field's
    // text with another field's number.
    const std::array<double, InstrumentFieldCount> values = {
        record.eo, record.alpha, record.cs, record.cc, record.dIOverI, record.dVOverV, record.dE};
    for (int i = 0; i < InstrumentFieldCount; ++i)
        if (ReadNumber(EmTextOf(record, EmField(i))) != values[i])
            throw py::value_error(
                "the microscope's " + FormatGeneral(values[i], 17) +
                " needs more than the graph field's " + std::to_string(ValueTextLimit) +
                " characters (ctfplot refuses it as well): round it for the picture");
}

// pybind11 pairs these parameters with the py::arg list in BindGraph by position, so the two must
// change together. Swapping gMaxNm and gMinNm in one place alone would still compile and exchange
// the keywords' meanings.
void GraphPngFile(const py::handle& path, const Microscope& microscope,
                  std::optional<double> defocusNm, const std::string& graph,
                  const std::string& kind, const std::string& display, double amplitudeContrast,
                  double phaseShiftDeg, double bFactorA2, double thicknessNm, double gMaxNm,
                  double gMinNm, double spacingNm, double dfMinNm, double dfMaxNm, bool darkGrid,
                  int width, int height) {
    const std::string name = PathOf(path);
    GraphInputs inputs;
    // Only "df" writes graphKind; "g" keeps the kind that GraphInputs starts with, and other words
    // are refused.
    if (graph == "df")
        inputs.graphKind = GraphKind::Defocus;
    else if (graph != "g")
        throw py::value_error("graph=\"" + graph + "\": give \"g\" or \"df\"");
    const CurveChoice choice =
        ChooseCurve(kind, display, amplitudeContrast, phaseShiftDeg, bFactorA2, thicknessNm);
    // This judges a combination, not one argument: the thickness with the scale and the absolute
    // display, which are known only once ChooseCurve has run.
    const std::string thicknessRefusal =
        CheckThicknessDisplay(choice.extension.thickness, choice.scale, choice.absolute);
    if (!thicknessRefusal.empty()) throw py::value_error(thicknessRefusal);
    if (width < 1 || width > PictureSideLimit || height < 1 || height > PictureSideLimit)
        throw py::value_error("width=" + std::to_string(width) +
                              ", height=" + std::to_string(height) + ": each from 1 to " +
                              std::to_string(PictureSideLimit) + " pixels");
    // ctfplot's bound: the surface, band included, is read in one piece of at most 2 GiB.
    if (double(width) * (height + GraphPictureBand) * 4 > double(INT32_MAX))
        throw py::value_error("the picture may hold at most 2 GiB of pixels");

    CheckInstrumentTexts(microscope);
    // The copy brings the microscope's texts along with whatever graph fields its record holds. It
    // has to come before PutGraphFields, or it would overwrite the script's values.
    inputs.parameters = microscope.record;
    // Without a defocus the field still receives the start-up value, so its text passes the same
    // checks; scherzerFocus below records that none was given.
    PutGraphFields(inputs.parameters, {{{EmField::Defocus, "defocus_nm",
                                         defocusNm.value_or(EmParametersRecord{}.defocus)},
                                        {EmField::GMax, "gmax_nm", gMaxNm},
                                        {EmField::GMin, "gmin_nm", gMinNm},
                                        {EmField::GInverse, "spacing_nm", spacingNm},
                                        {EmField::DfMax, "df_max_nm", dfMaxNm},
                                        {EmField::DfMin, "df_min_nm", dfMinNm}}});
    inputs.ctfKind = choice.kind;
    inputs.valueScale = choice.scale;
    // Leaving defocus_nm out is not the same as None: the binding's default is the start-up
    // defocus, so only an explicit None gets here as an empty optional.
    inputs.scherzerFocus = !defocusNm.has_value();
    inputs.darkGrid = darkGrid;
    inputs.absolute = choice.absolute;
    inputs.extension = choice.extension;
    // A null pointer means the values are accepted. The check reads the finished record, so it has
    // to follow PutGraphFields.
    if (const char* refusal = GraphValuesRefusal(inputs.parameters, inputs.graphKind))
        throw py::value_error(OneLine(refusal));

    // Opened before the drawing, so a path that cannot be created is reported without the cost of
    // a picture.
    AtomicFile file(name);
    if (!file.Problem().empty()) {
        // error_already_set picks up the pending Python error when it is constructed, so the error
        // has to be set before the throw.
        PyErr_SetString(PyExc_OSError, OutputFault(name, OutputStep::Create, file).c_str());
        throw py::error_already_set();
    }
    const std::string png = GraphPng(inputs, width, height);
    // pybind11 turns bad_alloc into Python's MemoryError.
    if (png.empty()) throw std::bad_alloc();
    // The result is kept so that the message can name the step that failed. After a failed Append
    // the commit is not attempted.
    const bool written = file.Append(png);
    if (!written || !file.Commit()) {
        const OutputStep step = written ? OutputStep::Commit : OutputStep::Write;
        PyErr_SetString(PyExc_OSError, OutputFault(name, step, file).c_str());
        throw py::error_already_set();
    }
}

} // namespace

void BindGraph(py::module_& module) {
    // A local is enough: pybind11 converts each default to a Python object while def runs, so
    // nothing refers to this record afterwards.
    const EmParametersRecord startUp;
    module.def("graph_png", &GraphPngFile, py::arg("path"), py::arg("microscope"),
               py::arg("defocus_nm") = startUp.defocus, py::kw_only(), py::arg("graph") = "g",
               py::arg("kind") = "phase", py::arg("display") = "linear",
               py::arg("amplitude_contrast") = 0.0, py::arg("phase_shift_deg") = 0.0,
               py::arg("b_factor_a2") = 0.0, py::arg("thickness_nm") = 0.0,
               py::arg("gmax_nm") = startUp.gMax, py::arg("gmin_nm") = startUp.gMin,
               py::arg("spacing_nm") = startUp.gInverse, py::arg("df_min_nm") = startUp.dfMin,
               py::arg("df_max_nm") = startUp.dfMax, py::arg("dark_grid") = false,
               py::arg("width") = 1148, py::arg("height") = 875,
               R"(Writes ctfplot's picture of the graph: the same PNG bytes as ctfplot -o FILE.png.

The window's graph of one curve, its frame, grid, caption and curve, on a white picture of
the graph area's size. Each value shows in the caption as ctfplot shows the text of its
option: the start-up text for a start-up value, else the shortest decimal of the value
(300, 2.7, 0.0000005); a catalogue model's values as its entry writes them.

Parameters
----------
path : str or os.PathLike
    The PNG file; replaced whole or not at all.
microscope : Microscope
    The instrument.
defocus_nm : float or None
    The defocus of the G^-1 graph, nm (positive: underfocus); None for the Scherzer
    defocus, as ctfplot --scherzer.
graph : {"g", "df"}
    The CTF against G^-1 (1/g, nm) or against the defocus at one spacing.
kind, display, amplitude_contrast, phase_shift_deg, b_factor_a2, thickness_nm
    As for ctf(); display "abs" is ctfplot --abs.
gmax_nm, gmin_nm : float
    The G^-1 graph's smallest and largest specimen spacing 1/g, nm (--gmax, --gmin).
spacing_nm : float
    The DF graph's specimen spacing 1/g, nm (--spacing).
df_min_nm, df_max_nm : float
    The DF graph's defocus range, nm (--dfmin, --dfmax).
dark_grid : bool
    The dark grey grid.
width, height : int
    The graph area in pixels, each from 1 to 32767 (--size).

Raises
------
ValueError
    A value outside its field's limits (the dialog's warning, as ctfplot gives it), a value
    whose text needs more than the field's 11 characters, a size outside the limits.
OSError
    The file cannot be written; nothing is left behind.
MemoryError
    The picture does not fit in memory.)");
}
