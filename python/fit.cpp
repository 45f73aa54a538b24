/*
 * Gives Python the CTF fit of a micrograph and the object that holds its result. An image is read
 * from a path or taken from an array, the Angstrom arguments are turned into nm, and the power
 * spectrum is computed and then fitted with the GIL released. The result is kept as the fit
 * returns it, in nm; the properties, the STAR row and the printed form convert it each time they
 * are asked.
 */
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>

#include "fit/ctf_fit.h"
#include "fit/tile_power.h"
#include "python/array_input.h"
#include "python/bindings.h"
#include "python/image_arrays.h"

namespace py = pybind11;

namespace {

// The field's files keep Angstrom; the fit works in nm.
constexpr double AngstromPerNm = 10;

// The box travels with the result because the diagnostic is stored flat, and its property needs
// the side to shape it.
struct PythonFit {
    FitResult result;
    int box = 0;
};

// A string or an object with __fspath__ is taken as a path, anything else as an array. Either way
// the image comes back with a pixel size that has been checked: an array must be given one, while
// a file may bring its own.
Image FitImage(const py::handle& imageOrPath, std::optional<double> pixelSizeA) {
    if (py::isinstance<py::str>(imageOrPath) || py::hasattr(imageOrPath, "__fspath__")) {
        // Read straight into the image the fit takes, as ctffit reads it: no array between.
        const std::string path = PathOf(imageOrPath);
        Image image = ReadImageAt(path);
        // Tested before the two sizes are combined, so that the message can name the file. A file
        // stating 1.2 with 0.83 given uses 0.83; a file stating 0 with nothing given is refused
        // here.
        if (!pixelSizeA && image.pixelSizeA <= 0)
            throw py::value_error(path + " states no pixel size: give pixel_size_a");
        image.pixelSizeA = pixelSizeA.value_or(image.pixelSizeA);
        // Covers the size from the script as well as the file's own.
        CheckPixelSize(image.pixelSizeA, "pixel_size_a");
        RequireFinitePixels(image, "the image");
        return image;
    }
    if (!pixelSizeA) throw py::value_error("an array has no pixel size: give pixel_size_a");
    CheckPixelSize(*pixelSizeA, "pixel_size_a");
    return ImageOfArray(imageOrPath, "image", true, *pixelSizeA);
}

PythonFit Fit(const py::handle& imageOrPath, std::optional<double> pixelSizeA, double voltageKv,
              double csMm, double amplitudeContrast, int box, double spacingLowA,
              double spacingHighA, double defocusMinA, double defocusMaxA,
              double astigmatismToleranceA, bool searchPhaseShift, double phaseShiftMinDeg,
              double phaseShiftMaxDeg, double phaseShiftStepDeg, int threads) {
    // The image comes first, so its errors are raised ahead of those of the settings.
    const Image image = FitImage(imageOrPath, pixelSizeA);
    // The first entry spells out std::pair, which fixes the type for the bare braces after it. The
    // names are the script's own keywords, so the refusal points at the argument to change.
    for (const auto& [value, name] : {std::pair{voltageKv, "voltage_kv"},
                                      {csMm, "cs_mm"},
                                      {amplitudeContrast, "amplitude_contrast"},
                                      {spacingLowA, "spacing_low_a"},
                                      {spacingHighA, "spacing_high_a"},
                                      {defocusMinA, "defocus_min_a"},
                                      {defocusMaxA, "defocus_max_a"},
                                      {astigmatismToleranceA, "astigmatism_tolerance_a"},
                                      {phaseShiftMinDeg, "phase_shift_min_deg"},
                                      {phaseShiftMaxDeg, "phase_shift_max_deg"},
                                      {phaseShiftStepDeg, "phase_shift_step_deg"}})
        RequireFinite(value, name);
    if (threads < 0) throw py::value_error("threads=" + std::to_string(threads) + ": 0 or more");
    FitSettings settings;
    // Lengths given in Angstrom are divided by 10 on the way in: a defocus of 5000 A becomes 500
    // nm. The voltage, the Cs in mm and the angles in degrees pass unchanged. A new length setting
    // needs the same division here and the reverse where its default is bound.
    settings.pixelSizeNm = image.pixelSizeA / AngstromPerNm;
    settings.voltageKv = voltageKv;
    settings.csMm = csMm;
    settings.amplitudeContrast = amplitudeContrast;
    // The same box goes to ComputePowerSpectrum and into the returned PythonFit; keep the three
    // equal.
    settings.box = box;
    settings.spacingLowNm = spacingLowA / AngstromPerNm;
    settings.spacingHighNm = spacingHighA / AngstromPerNm;
    settings.defocusMinNm = defocusMinA / AngstromPerNm;
    settings.defocusMaxNm = defocusMaxA / AngstromPerNm;
    settings.astigmatismToleranceNm = astigmatismToleranceA / AngstromPerNm;
    settings.searchPhaseShift = searchPhaseShift;
    settings.phaseShiftMinDeg = phaseShiftMinDeg;
    settings.phaseShiftMaxDeg = phaseShiftMaxDeg;
    settings.phaseShiftStepDeg = phaseShiftStepDeg;
    settings.threads = threads;
    // Released only now, since reading the arguments and refusing them works on Python objects.
    // Below this line there are just C++ values. The GIL is taken back when the scope ends, also
    // when the fit throws, so pybind11 holds it while it turns the exception into a Python one.
    py::gil_scoped_release release;
    const PowerSpectrum spectrum = ComputePowerSpectrum(image, box, threads);
    return {FitCtf(spectrum, settings), box};
}

// Given no owner for the data, pybind11 copies it. The array therefore outlives the FitResult, and
// writing to it leaves the fit unchanged.
py::array_t<double> Doubles(const std::vector<double>& values) {
    return py::array_t<double>(py::ssize_t(values.size()), values.data());
}

// Lengths are multiplied back to Angstrom, while the angles and the score stay as they are. With U
// at 1500 nm and V at 1450 nm the row holds 15000, 14500 and an astigmatism of 500.
py::dict StarRow(const PythonFit& fit) {
    const FitResult& r = fit.result;
    py::dict row;
    row["rlnDefocusU"] = r.defocusUNm * AngstromPerNm;
    row["rlnDefocusV"] = r.defocusVNm * AngstromPerNm;
    row["rlnCtfAstigmatism"] = (r.defocusUNm - r.defocusVNm) * AngstromPerNm;
    row["rlnDefocusAngle"] = r.angleDeg;
    row["rlnPhaseShift"] = r.phaseShiftDeg;
    row["rlnCtfFigureOfMerit"] = r.score;
    row["rlnCtfMaxResolution"] = r.resolutionNm * AngstromPerNm;
    return row;
}

} // namespace

// The class is registered before the function that returns it, so that the signature in fit's help
// can show the Python name FitResult.
void BindFit(py::module_& module) {
    py::class_<PythonFit>(module, "FitResult", R"(The CTF fitted to a micrograph.

Defoci and resolution in Angstrom as RELION's STAR files have them, angles in degrees. A
positive defocus is an underfocus; U >= V; the angle is that of U, counter-clockwise from
the image's +x (its columns) towards its +y (its rows, in stored order), in [0, 180).)")
        .def_property_readonly(
            "defocus_u_a", [](const PythonFit& f) { return f.result.defocusUNm * AngstromPerNm; })
        .def_property_readonly(
            "defocus_v_a", [](const PythonFit& f) { return f.result.defocusVNm * AngstromPerNm; })
        .def_property_readonly("angle_deg", [](const PythonFit& f) { return f.result.angleDeg; })
        .def_property_readonly("phase_shift_deg",
                               [](const PythonFit& f) { return f.result.phaseShiftDeg; })
        .def_property_readonly(
            "score", [](const PythonFit& f) { return f.result.score; },
            "Cosine of the filtered spectrum with the model over the fitted "
            "band, -1 to 1.")
        .def_property_readonly(
            "resolution_a",
            [](const PythonFit& f) { return f.result.resolutionNm * AngstromPerNm; },
            "The spacing up to which the rings agree, Angstrom.")
        .def_property_readonly(
            "confident", [](const PythonFit& f) { return f.result.confident; },
            "False for weak or no rings: the defocus is not to be trusted.")
        .def_property_readonly(
            "frequency_per_a",
            [](const PythonFit& f) {
                // A copy, because the stored frequencies stay in nm^-1 for later calls.
                std::vector<double> perA = f.result.frequencyPerNm;
                // Frequencies are divided where lengths are multiplied: 1 nm^-1 is 0.1 A^-1.
                for (double& g : perA)
                    g /= AngstromPerNm;
                return Doubles(perA);
            },
            "The rotational averages' frequencies, A^-1, one per step to Nyquist.")
        .def_property_readonly("measured_average",
                               [](const PythonFit& f) { return Doubles(f.result.measuredAverage); })
        .def_property_readonly("model_average",
                               [](const PythonFit& f) { return Doubles(f.result.modelAverage); })
        .def_property_readonly("ring_agreement",
                               [](const PythonFit& f) { return Doubles(f.result.ringAgreement); })
        .def_property_readonly(
            "diagnostic",
            [](const PythonFit& f) {
                // A new array on each access, so a script may write to it freely. The copy's
                // length comes from the vector, not from the array, so it relies on the diagnostic
                // holding box * box values, row after row.
                py::array_t<float> picture({py::ssize_t(f.box), py::ssize_t(f.box)});
                std::copy(f.result.diagnostic.begin(), f.result.diagnostic.end(),
                          picture.mutable_data());
                return picture;
            },
            "box x box: the filtered spectrum for kx < 0, the scaled model for kx >= 0, zero "
            "frequency at (box // 2, box // 2).")
        .def("to_star_row", &StarRow,
             "The fit as the columns of a RELION micrographs STAR row (Angstrom, degrees).")
        .def("__repr__", [](const PythonFit& f) {
            return "FitResult(defocus_u_a=" + std::to_string(f.result.defocusUNm * AngstromPerNm) +
                   ", defocus_v_a=" + std::to_string(f.result.defocusVNm * AngstromPerNm) +
                   ", angle_deg=" + std::to_string(f.result.angleDeg) +
                   ", score=" + std::to_string(f.result.score) + ")";
        });
    // Most defaults are read from a default FitSettings, so the Python signature follows the C++
    // ones when they change. Its lengths are in nm and are multiplied by 10 for the script. The
    // astigmatism tolerance, the phase-shift switch and the thread count are written out below
    // instead.
    const FitSettings d;
    // The arguments are matched to Fit's parameters by position, many of them neighbouring
    // doubles, so swapping two entries would still compile. Only the image and the pixel size can
    // be given without a name.
    module.def("fit", &Fit, py::arg("image_or_path"), py::arg("pixel_size_a") = py::none(),
               py::kw_only(), py::arg("voltage_kv") = d.voltageKv, py::arg("cs_mm") = d.csMm,
               py::arg("amplitude_contrast") = d.amplitudeContrast, py::arg("box") = d.box,
               py::arg("spacing_low_a") = d.spacingLowNm * AngstromPerNm,
               py::arg("spacing_high_a") = d.spacingHighNm * AngstromPerNm,
               py::arg("defocus_min_a") = d.defocusMinNm * AngstromPerNm,
               py::arg("defocus_max_a") = d.defocusMaxNm * AngstromPerNm,
               py::arg("astigmatism_tolerance_a") = 0.0, py::arg("search_phase_shift") = false,
               py::arg("phase_shift_min_deg") = d.phaseShiftMinDeg,
               py::arg("phase_shift_max_deg") = d.phaseShiftMaxDeg,
               py::arg("phase_shift_step_deg") = d.phaseShiftStepDeg, py::arg("threads") = 0,
               R"(Fit the CTF of a micrograph, as ctffit does.

Parameters
----------
image_or_path : array_like or str or os.PathLike
    A (height, width) array of real numbers (any dtype, C or Fortran order), a
    (frames, height, width) movie whose frames' spectra are averaged, or an image file.
pixel_size_a : float, optional
    Angstrom (> 0); from the file when a path is given and this is not.
voltage_kv, cs_mm, amplitude_contrast : float
    The instrument: kV, mm, and the amplitude-contrast fraction.
box : int
    The side of the spectrum's tiles, pixels (even, 16 to the image's sides).
spacing_low_a, spacing_high_a : float
    The band fitted, from the largest to the smallest spacing, Angstrom.
defocus_min_a, defocus_max_a : float
    The defocus searched, Angstrom (positive: underfocus).
astigmatism_tolerance_a : float
    The astigmatism free of restraint, Angstrom; 0 for 10 % of the defocus (>= 3000 A).
search_phase_shift : bool
    Also fit a phase plate's shift over phase_shift_min_deg..max_deg by step_deg degrees.
threads : int
    0 for every core. The GIL is released while fitting.

Returns
-------
FitResult

Raises
------
ValueError
    An image or settings that cannot be fitted (wrong shape, NaN, no pixel size, a box the
    image cannot hold, an empty defocus range).
TypeError
    An array of other than real numbers.
OSError
    A file that cannot be opened.)");
}
