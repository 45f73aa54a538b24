/*
 * Gives Python two functions: one evaluates the envelope and CTF over broadcast arrays on several
 * threads, the other collects single numbers about a curve in a dict. The array path checks its
 * options, lays the two inputs out as strides without copying them to the common shape, then
 * releases the GIL while workers draw chunks from an atomic counter. Each chunk is walked in runs
 * that stay within one row of the grid. The lowest non-finite point is kept in a second atomic and
 * becomes an exception only once the workers are done and the GIL is held again.
 */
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
#include "python/curve_points.h"
#include "python/microscope.h"

namespace py = pybind11;

namespace {

// Points per work item: large enough that taking one costs nothing, small enough that a
// thread the machine slows down holds up the others by little.
constexpr py::ssize_t ChunkPoints = 1 << 15;

// The broadcast of g and df without copies: the common shape, and for its axes with more than
// one point (merged where both inputs run on contiguously) each input's stride in elements, 0
// along an axis it repeats over. The last axis is the one walked point by point.
struct PointGrid {
    // The shape given to the output arrays, with its axes of one point; the three vectors below
    // leave those axes out.
    std::vector<py::ssize_t> shape;
    // Starts as a single axis of one point, so that two scalars, or shapes of all ones, still have
    // a last axis to walk. Broadcast clears the three vectors when it meets the first axis that is
    // not 1 long.
    std::vector<py::ssize_t> extents{1};
    std::vector<py::ssize_t> gStrides{0};
    std::vector<py::ssize_t> dfStrides{0};
};

// The strides, in elements, of a C-ordered array of `shape` aligned right on `ndim` axes.
std::vector<py::ssize_t> AlignedStrides(const std::vector<py::ssize_t>& shape, std::size_t ndim) {
    // Axes of length 1 and the leading axes that the shape lacks keep the 0, which is what makes
    // them repeat. Shape (3, 1, 4) on four axes gives strides 0, 4, 0, 1.
    std::vector<py::ssize_t> strides(ndim, 0);
    py::ssize_t stride = 1;
    for (std::size_t k = 0; k < shape.size(); ++k) {
        const std::size_t axis = shape.size() - 1 - k;
        if (shape[axis] != 1) strides[ndim - 1 - k] = stride;
        stride *= shape[axis];
    }
    return strides;
}

// Matches the shapes from the last axis backwards, a missing axis counting as 1, then builds the
// merged axes from the outermost inwards. For g of shape (2, 1) and defocus of shape (1, 3) the
// extents are 2, 3, with g strides 1, 0 and defocus strides 0, 1.
PointGrid Broadcast(const py::array_t<double>& g, const py::array_t<double>& df) {
    const std::vector<py::ssize_t> gShape = ShapeOf(g);
    const std::vector<py::ssize_t> dfShape = ShapeOf(df);
    const std::size_t ndim = std::max(gShape.size(), dfShape.size());
    PointGrid grid;
    grid.shape.assign(ndim, 1);
    for (std::size_t k = 0; k < ndim; ++k) {
        const py::ssize_t a = k < gShape.size() ? gShape[gShape.size() - 1 - k] : 1;
        const py::ssize_t b = k < dfShape.size() ? dfShape[dfShape.size() - 1 - k] : 1;
        if (a != b && a != 1 && b != 1)
            throw py::value_error("g_per_nm of shape " + std::string(py::str(g.attr("shape"))) +
                                  " and defocus_nm of shape " +
                                  std::string(py::str(df.attr("shape"))) + " do not broadcast");
        // Not the larger of the two: 1 against 0 has to give 0, an empty result.
        grid.shape[ndim - 1 - k] = a == 1 ? b : a;
    }
    const std::vector<py::ssize_t> gStrides = AlignedStrides(gShape, ndim);
    const std::vector<py::ssize_t> dfStrides = AlignedStrides(dfShape, ndim);
    bool first = true;
    for (std::size_t axis = 0; axis < ndim; ++axis) {
        const py::ssize_t extent = grid.shape[axis];
        if (extent == 1) continue;
        // An axis joins the one before it only if, in both inputs, a step along the outer axis
        // equals the whole length of the inner one. Two inputs of shape (2, 3) pass, 3 == 1 * 3,
        // and become one axis of 6 with stride 1. An input that repeats over both axes passes as 0
        // == 0. Merging makes rows longer, so each call of EvaluatePoints gets more points.
        if (!first && grid.gStrides.back() == gStrides[axis] * extent &&
            grid.dfStrides.back() == dfStrides[axis] * extent) {
            grid.extents.back() *= extent;
            grid.gStrides.back() = gStrides[axis];
            grid.dfStrides.back() = dfStrides[axis];
            continue;
        }
        if (first) {
            grid.extents.clear();
            grid.gStrides.clear();
            grid.dfStrides.clear();
            first = false;
        }
        grid.extents.push_back(extent);
        grid.gStrides.push_back(gStrides[axis]);
        grid.dfStrides.push_back(dfStrides[axis]);
    }
    return grid;
}

// The element offsets in g and df of the first point of the row holding point `point`.
std::pair<py::ssize_t, py::ssize_t> RowOffsets(const PointGrid& grid, py::ssize_t point) {
    // The row number is split into one index per outer axis, while the position within the row is
    // left to the caller. With extents 2, 3, point 4 lies in row 1, so g strides of 1, 0 give a g
    // offset of 1.
    py::ssize_t row = point / grid.extents.back();
    py::ssize_t gOffset = 0;
    py::ssize_t dfOffset = 0;
    // The test decrements before the body runs, so the walk begins at the second last axis. With a
    // single axis the body never runs and both offsets stay 0.
    for (std::size_t axis = grid.extents.size() - 1; axis-- > 0;) {
        const py::ssize_t index = row % grid.extents[axis];
        row /= grid.extents[axis];
        gOffset += index * grid.gStrides[axis];
        dfOffset += index * grid.dfStrides[axis];
    }
    return {gOffset, dfOffset};
}

// The lowest point of [begin, end) with a g or defocus that is NaN or infinite, or end.
py::ssize_t FirstNotFinite(StridedValues g, StridedValues df, py::ssize_t begin, py::ssize_t n) {
    // Both inputs already start at point begin, so they are indexed from 0 and begin is added only
    // to the result.
    for (py::ssize_t i = 0; i < n; ++i)
        if (!std::isfinite(g.data[i * g.stride]) || !std::isfinite(df.data[i * df.stride]))
            return begin + i;
    return begin + n;
}

py::tuple Ctf(const Microscope& microscope, const py::handle& g, const py::handle& df,
              const std::string& kind, const std::string& display, double amplitudeContrast,
              double phaseShiftDeg, double bFactorA2, double thicknessNm, int threads) {
    const CurveChoice choice =
        ChooseCurve(kind, display, amplitudeContrast, phaseShiftDeg, bFactorA2, thicknessNm);
    // This check needs the display as well as the thickness, and ChooseCurve does not make it.
    // Readouts has no display to choose and goes without it.
    const std::string thicknessRefusal =
        CheckThicknessDisplay(choice.extension.thickness, choice.scale, choice.absolute);
    if (!thicknessRefusal.empty()) throw py::value_error(thicknessRefusal);
    if (threads < 0) throw py::value_error("threads=" + std::to_string(threads) + ": 0 or more");

    // Kept as locals until the return, because the workers read through raw pointers into these
    // arrays.
    const py::array_t<double> gArray = DoubleArray(g, "g_per_nm");
    const py::array_t<double> dfArray = DoubleArray(df, "defocus_nm");
    const PointGrid grid = Broadcast(gArray, dfArray);
    py::array_t<double> envelope(grid.shape);
    py::array_t<double> ctf(grid.shape);
    const py::ssize_t n = envelope.size();
    // The weights and the display's factor are worked out once here and shared by all points; the
    // workers only read them.
    const CurvePoints curve{microscope.coefficients,
                            choice.extension,
                            ExtendedPhaseWeights(choice.extension),
                            choice.kind,
                            choice.scale,
                            choice.absolute,
                            PlottedValueFactor(choice.scale)};
    const bool lanes = LanesUsable();
    const double* gs = gArray.data();
    const double* dfs = dfArray.data();
    double* envelopes = envelope.mutable_data();
    double* ctfs = ctf.mutable_data();
    const py::ssize_t rowLength = grid.extents.back();
    // Rounded up: 70000 points make 3 chunks, the last of 4464 points, and an empty array makes
    // none.
    const py::ssize_t chunks = (n + ChunkPoints - 1) / ChunkPoints;
    std::atomic<py::ssize_t> nextChunk{0};
    // Holds n, one past the last point, for as long as no bad point is found.
    std::atomic<py::ssize_t> firstBad{n};
    {
        // The raw pointers are taken before this line, since nothing inside the scope may touch a
        // Python object.
        py::gil_scoped_release release;
        // Clamped so that the cast to int cannot overflow. No chunk is lost by it: a worker keeps
        // drawing from nextChunk until none is left, whatever the item count.
        const int items = int(std::min<py::ssize_t>(chunks, 1 << 20));
        // The outputs' pages are first touched by the thread that fills them.
        RunWorkers(threads, std::max(items, 1), [&](int) {
            // The atomic increment hands each chunk to one worker, and chunks cover separate
            // ranges of the outputs, so the writes need no lock.
            for (py::ssize_t chunk; (chunk = nextChunk++) < chunks;) {
                const py::ssize_t end = std::min(n, (chunk + 1) * ChunkPoints);
                for (py::ssize_t i = chunk * ChunkPoints; i < end;) {
                    const auto [gOffset, dfOffset] = RowOffsets(grid, i);
                    const py::ssize_t column = i % rowLength;
                    // A run ends at the end of its row or of the chunk, whichever comes first,
                    // because a single stride holds only within a row. With rows of 20000 points,
                    // the first chunk is a run of 20000 and one of 12768; the second chunk starts
                    // at column 12768 of row 1.
                    const py::ssize_t count = std::min(rowLength - column, end - i);
                    const StridedValues gRun{gs + gOffset + column * grid.gStrides.back(),
                                             grid.gStrides.back()};
                    const StridedValues dfRun{dfs + dfOffset + column * grid.dfStrides.back(),
                                              grid.dfStrides.back()};
                    if (!EvaluatePoints(curve, gRun, dfRun, count, envelopes + i, ctfs + i,
                                        lanes)) {
                        // EvaluatePoints tells only that some point of the run is bad, so the run
                        // is searched again for the lowest one.
                        const py::ssize_t bad = FirstNotFinite(gRun, dfRun, i, count);
                        py::ssize_t seen = firstBad.load();
                        // Only ever lowers firstBad. A failed exchange reloads seen, and the loop
                        // ends once another worker has stored a point as low or lower. As the
                        // remaining chunks are still evaluated, the point reported does not depend
                        // on the thread count or on timing.
                        while (bad < seen && !firstBad.compare_exchange_weak(seen, bad)) {
                        }
                    }
                    i += count;
                }
            }
            return 0;
        });
    }
    // Thrown here, with the GIL held again, rather than in a worker. The values are found anew
    // from the point's number, as the runs are gone by now.
    if (const py::ssize_t i = firstBad.load(); i < n) {
        const auto [gOffset, dfOffset] = RowOffsets(grid, i);
        const py::ssize_t column = i % rowLength;
        throw py::value_error(
            "g_per_nm and defocus_nm must be finite: point " + std::to_string(i) + " has g " +
            FormatGeneral(gs[gOffset + column * grid.gStrides.back()], 17) + ", defocus " +
            FormatGeneral(dfs[dfOffset + column * grid.dfStrides.back()], 17));
    }
    return py::make_tuple(envelope, ctf);
}

// Python gets None for a missing value, not a NaN or a 0.
py::object OptionalNumber(std::optional<double> value) {
    if (!value) return py::none();
    return py::float_(*value);
}

// Turns a frequency in nm^-1 into a spacing in nm, 0.5 into 2; a missing frequency stays missing,
// so it reaches the dict as None.
std::optional<double> Inverse(std::optional<double> frequency) {
    if (!frequency) return std::nullopt;
    return 1 / *frequency;
}

py::dict Readouts(const Microscope& microscope, std::optional<double> defocusNm,
                  const std::string& kind, double amplitudeContrast, double phaseShiftDeg,
                  double bFactorA2, double thicknessNm, std::optional<double> zeroDefociGPerNm,
                  double dfLowNm, double dfHighNm) {
    // The display is fixed because none of the readouts depends on one; "linear" is simply a value
    // that passes the check.
    const CurveChoice choice =
        ChooseCurve(kind, "linear", amplitudeContrast, phaseShiftDeg, bFactorA2, thicknessNm);
    const CtfCoefficients& c = microscope.coefficients;
    // The stored Scherzer text's reading, as the JSON reports it and --scherzer draws it.
    const double scherzer = ReadNumber(ScherzerTextOf(microscope.record.eo, microscope.record.cs));
    // None from the script selects the Scherzer value. The check follows the choice, so it covers
    // both sources.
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
    // The defocus limits are looked at only when a frequency is given; without one they are
    // ignored, even if they are NaN or reversed.
    if (zeroDefociGPerNm) {
        RequireFinite(*zeroDefociGPerNm, "zero_defoci_g_per_nm");
        RequireFinite(dfLowNm, "df_low_nm");
        RequireFinite(dfHighNm, "df_high_nm");
        // Equal limits are refused too, as the range would be empty.
        if (!(dfLowNm < dfHighNm)) throw py::value_error("df_low_nm must lie below df_high_nm");
        const ZeroDefocusList zeros = ZeroDefoci(c, choice.extension, choice.kind,
                                                 *zeroDefociGPerNm, dfLowNm, dfHighNm, 10000);
        readouts["zero_defoci_nm"] = zeros.defoci;
        readouts["zero_defoci_count"] = zeros.count;
    }
    return readouts;
}

} // namespace

// The py::arg entries are matched to the C++ parameters by position, so their order must follow
// the signatures of Ctf and Readouts. Those after kw_only can be given by name only.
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
    // The optional parameters take None through the converters of pybind11/stl.h. Leaving
    // defocus_nm out means 60 nm, while passing None means the Scherzer defocus.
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
