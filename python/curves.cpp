#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <cmath>
#include <optional>

#include "ctf/ctf_zeros.h"
#include "ctf/curve_sampling.h"
#include "ctf/extended_evaluation.h"
#include "ctf/extension_rules.h"
#include "ctf/information_limit.h"
#include "ctf/number_text.h"
#include "ctf/scherzer_text.h"
#include "fit/worker_threads.h"
#include "python/array_input.h"
#include "python/bindings.h"
#include "python/curve_options.h"
#include "python/microscope.h"

namespace py = pybind11;

namespace {

// Below this many points one thread is faster than starting others.
constexpr py::ssize_t PointsPerThread = 1 << 16;

// The broadcast of g and df, each as a C-ordered float64 array of the common shape: the
// arrays themselves when they have it already.
std::pair<py::array_t<double>, py::array_t<double>> Broadcast(const py::handle& g,
                                                              const py::handle& df) {
    py::array_t<double> gArray = DoubleArray(g, "g_per_nm");
    py::array_t<double> dfArray = DoubleArray(df, "defocus_nm");
    if (ShapeOf(gArray) == ShapeOf(dfArray)) return {gArray, dfArray};
    const py::module_ numpy = py::module_::import("numpy");
    py::tuple both;
    try {
        both = numpy.attr("broadcast_arrays")(gArray, dfArray);
    } catch (const py::error_already_set&) {
        throw py::value_error("g_per_nm of shape " + std::string(py::str(gArray.attr("shape"))) +
                              " and defocus_nm of shape " +
                              std::string(py::str(dfArray.attr("shape"))) + " do not broadcast");
    }
    return {DoubleArray(numpy.attr("ascontiguousarray")(both[0]), "g_per_nm"),
            DoubleArray(numpy.attr("ascontiguousarray")(both[1]), "defocus_nm")};
}

py::tuple Ctf(const Microscope& microscope, const py::handle& g, const py::handle& df,
              const std::string& kind, const std::string& display, double amplitudeContrast,
              double phaseShiftDeg, double bFactorA2, double thicknessNm, int threads) {
    const CurveChoice choice =
        ChooseCurve(kind, display, amplitudeContrast, phaseShiftDeg, bFactorA2, thicknessNm);
    const std::string thicknessRefusal =
        CheckThicknessDisplay(choice.extension.thickness, choice.scale, choice.absolute);
    if (!thicknessRefusal.empty()) throw py::value_error(thicknessRefusal);
    if (threads < 0) throw py::value_error("threads=" + std::to_string(threads) + ": 0 or more");

    const auto [gArray, dfArray] = Broadcast(g, df);
    py::array_t<double> envelope(ShapeOf(gArray));
    py::array_t<double> ctf(ShapeOf(gArray));
    const py::ssize_t n = gArray.size();
    const double* gs = gArray.data();
    const double* dfs = dfArray.data();
    double* envelopes = envelope.mutable_data();
    double* ctfs = ctf.mutable_data();
    const double factor = PlottedValueFactor(choice.scale);
    const PhaseWeights weights = ExtendedPhaseWeights(choice.extension);
    std::atomic<py::ssize_t> firstBad{n};
    {
        py::gil_scoped_release release;
        const int items = int(std::min<py::ssize_t>(n / PointsPerThread + 1, 1 << 20));
        const int workers = WorkerCount(threads, items);
        RunWorkers(workers, workers, [&](int w) {
            const py::ssize_t begin = n * w / workers;
            const py::ssize_t end = n * (w + 1) / workers;
            for (py::ssize_t i = begin; i < end; ++i) {
                if (!std::isfinite(gs[i]) || !std::isfinite(dfs[i])) {
                    py::ssize_t seen = firstBad.load();
                    while (i < seen && !firstBad.compare_exchange_weak(seen, i)) {
                    }
                }
                // ctfplot's CSV: the sample of the point, times the display's factor.
                const CtfPoint point =
                    EvaluateExtendedCtf(microscope.coefficients, choice.extension, weights, gs[i],
                                        dfs[i], choice.kind, choice.scale);
                envelopes[i] = factor * point.envelope;
                ctfs[i] = factor * (choice.absolute ? std::fabs(point.ctf) : point.ctf);
            }
            return 0;
        });
    }
    if (firstBad.load() < n) {
        const py::ssize_t i = firstBad.load();
        throw py::value_error("g_per_nm and defocus_nm must be finite: point " + std::to_string(i) +
                              " has g " + FormatGeneral(gs[i], 17) + ", defocus " +
                              FormatGeneral(dfs[i], 17));
    }
    return py::make_tuple(envelope, ctf);
}

py::object OptionalNumber(std::optional<double> value) {
    if (!value) return py::none();
    return py::float_(*value);
}

std::optional<double> Inverse(std::optional<double> frequency) {
    if (!frequency) return std::nullopt;
    return 1 / *frequency;
}

py::dict Readouts(const Microscope& microscope, std::optional<double> defocusNm,
                  const std::string& kind, double amplitudeContrast, double phaseShiftDeg,
                  double bFactorA2, double thicknessNm, std::optional<double> zeroDefociGPerNm,
                  double dfLowNm, double dfHighNm) {
    const CurveChoice choice =
        ChooseCurve(kind, "linear", amplitudeContrast, phaseShiftDeg, bFactorA2, thicknessNm);
    const CtfCoefficients& c = microscope.coefficients;
    // The stored Scherzer text's reading, as the JSON reports it and --scherzer draws it.
    const double scherzer = ReadNumber(ScherzerTextOf(microscope.record.eo, microscope.record.cs));
    const double df = defocusNm.value_or(scherzer);
    RequireFinite(df, "defocus_nm");
    py::dict readouts;
    readouts["wavelength_nm"] = c.wavelength;
    readouts["q0_per_nm"] = c.q0;
    readouts["focus_spread_nm"] = c.focusSpread;
    readouts["scherzer_defocus_nm"] = scherzer;
    readouts["readout_defocus_nm"] = df;
    // The point resolution is a property of the instrument: the plain phase CTF at Scherzer.
    readouts["point_resolution_nm"] =
        OptionalNumber(Inverse(FirstZeroFrequency(c, CtfExtension{}, CtfKind::Phase, scherzer)));
    readouts["first_zero_nm"] =
        OptionalNumber(Inverse(FirstZeroFrequency(c, choice.extension, choice.kind, df)));
    readouts["information_limit_nm"] =
        OptionalNumber(Inverse(InformationLimitFrequency(c, choice.extension, df)));
    if (zeroDefociGPerNm) {
        RequireFinite(*zeroDefociGPerNm, "zero_defoci_g_per_nm");
        RequireFinite(dfLowNm, "df_low_nm");
        RequireFinite(dfHighNm, "df_high_nm");
        if (!(dfLowNm < dfHighNm)) throw py::value_error("df_low_nm must lie below df_high_nm");
        const ZeroDefocusList zeros = ZeroDefoci(c, choice.extension, choice.kind,
                                                 *zeroDefociGPerNm, dfLowNm, dfHighNm, 10000);
        readouts["zero_defoci_nm"] = zeros.defoci;
        readouts["zero_defoci_count"] = zeros.count;
    }
    return readouts;
}

} // namespace

void BindCurves(py::module_& module) {
    module.def("ctf", &Ctf, py::arg("microscope"), py::arg("g_per_nm"), py::arg("defocus_nm"),
               py::kw_only(), py::arg("kind") = "phase", py::arg("display") = "linear",
               py::arg("amplitude_contrast") = 0.0, py::arg("phase_shift_deg") = 0.0,
               py::arg("b_factor_a2") = 0.0, py::arg("thickness_nm") = 0.0, py::arg("threads") = 0,
               R"(The envelope and the CTF at each (g, defocus), as ctfplot's CSV gives them.

Parameters
----------
microscope : Microscope
    The instrument.
g_per_nm : array_like of float
    Spatial frequency g, nm^-1 (1 / spacing). Broadcast against `defocus_nm`.
defocus_nm : array_like of float
    Defocus, nm; positive for an underfocus.
kind : {"phase", "amplitude"}
    The phase CTF (sin chi, or the extended model's S) or the amplitude CTF (cos chi).
display : {"linear", "square", "abs"}
    T = 2 E S, T * T, or |T| with the envelope 2 E.
amplitude_contrast : float
    Amplitude-contrast fraction W, 0 <= W < 1 (phase CTF only).
phase_shift_deg : float
    Phase plate's shift phi, degrees (phase CTF only): S = sin(chi - phi - asin W).
b_factor_a2 : float
    B-factor, Angstrom^2 (>= 0): the envelope gains exp(-B g^2 / 4) with g in A^-1.
thickness_nm : float
    Specimen thickness t, nm (>= 0): the squared CTF averaged over the depth; needs
    display="square".
threads : int
    Threads to spread a large array over; 0 for every core. The GIL is released.

Returns
-------
(envelope, ctf) : tuple of numpy.ndarray of float64
    Of the broadcast shape of the inputs: the same doubles as the envelope and ctf
    columns of ctfplot's CSV for the same values.

Raises
------
ValueError
    A value outside its limits (ctfplot's refusal text), shapes that do not broadcast,
    a NaN or infinite g or defocus.
TypeError
    Inputs that are not numbers.)");
    module.def("readouts", &Readouts, py::arg("microscope"), py::arg("defocus_nm") = 60.0,
               py::kw_only(), py::arg("kind") = "phase", py::arg("amplitude_contrast") = 0.0,
               py::arg("phase_shift_deg") = 0.0, py::arg("b_factor_a2") = 0.0,
               py::arg("thickness_nm") = 0.0, py::arg("zero_defoci_g_per_nm") = py::none(),
               py::arg("df_low_nm") = -3000.0, py::arg("df_high_nm") = 3000.0,
               R"(The readouts of a curve, keyed and valued as in ctfplot's JSON.

Parameters
----------
microscope : Microscope
    The instrument.
defocus_nm : float or None
    The defocus of the first zero and the information limit, nm (positive: underfocus);
    None for the Scherzer defocus, as ctfplot --scherzer.
kind, amplitude_contrast, phase_shift_deg, b_factor_a2, thickness_nm
    As for ctf().
zero_defoci_g_per_nm : float, optional
    A frequency, nm^-1: also list the defoci between `df_low_nm` and `df_high_nm` (nm) at
    which the CTF is zero there, as the CTF(DF) graph's JSON does (at most 10000 listed).

Returns
-------
dict
    wavelength_nm, q0_per_nm, focus_spread_nm, scherzer_defocus_nm, readout_defocus_nm,
    point_resolution_nm, first_zero_nm, information_limit_nm (None where the JSON has
    null), and zero_defoci_nm, zero_defoci_count when asked.)");
}
