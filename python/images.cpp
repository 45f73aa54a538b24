/*
 * Gives Python three image functions: reading a file, writing an MRC file and simulating a
 * micrograph. They share one pattern: arguments are checked and converted under the interpreter's
 * lock, the long work runs on C++ records with the lock released, and the result or error becomes
 * a Python object once the lock is held again. For reading, the release sits inside ReadImageAt.
 * BindImages registers the functions with their keywords and defaults.
 */
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>

#include "ctf/plane_ctf.h"
#include "image/mrc_writer.h"
#include "python/array_input.h"
#include "python/bindings.h"
#include "python/curve_options.h"
#include "python/image_arrays.h"
#include "python/microscope.h"
#include "simulate/micrograph_simulation.h"

namespace py = pybind11;

namespace {

py::tuple ReadImage(const py::handle& path) {
    Image image = ReadImageAt(PathOf(path));
    // Read before the move, because the order in which make_tuple's arguments are evaluated is not
    // fixed.
    const double pixelSizeA = image.pixelSizeA;
    return py::make_tuple(ArrayOfImage(std::move(image)), pixelSizeA);
}

void WriteMrc(const py::handle& path, const py::handle& array, double pixelSizeA) {
    // The path becomes a C++ string first, since PathOf calls into Python and so needs the lock
    // that is released further down.
    const std::string name = PathOf(path);
    CheckPixelSize(pixelSizeA, "pixel_size_a");
    // The Image holds its own copy of the pixels, so another Python thread that changes the array
    // during the write cannot alter the file. Passing true admits stacks.
    const Image image = ImageOfArray(array, "array", true, pixelSizeA);
    std::string error;
    {
        py::gil_scoped_release release;
        error = WriteMrcFile(name, image);
    }
    // The image was checked above: what is left is the file system's refusal.
    if (!error.empty()) {
        // Setting a Python error needs the lock, which is why the text is carried out of the block
        // above before it is raised.
        PyErr_SetString(PyExc_OSError, error.c_str());
        throw py::error_already_set();
    }
}

// Checks the numbers, lets a given specimen decide the size, and runs SimulateMicrograph on C++
// data alone. The parameters follow the order of the py::arg list in BindImages, which pairs them
// by position.
py::array_t<float> Simulate(const Microscope& m, double defocusNm, int width, int height,
                            double pixelSizeA, double doseEPerA2, std::uint64_t seed,
                            double contrast, double amplitudeContrast, double phaseShiftDeg,
                            double bFactorA2, double astigmatismNm, double astigmatismAngleDeg,
                            double thicknessNm, const py::handle& specimen) {
    RequireFinite(defocusNm, "defocus_nm");
    CheckPixelSize(pixelSizeA, "pixel_size_a");
    RequireFinite(doseEPerA2, "dose_e_per_a2");
    // Zero is allowed and means no shot noise. NaN has to be caught by RequireFinite first, as it
    // would pass this comparison.
    if (doseEPerA2 < 0) throw py::value_error("dose_e_per_a2 must be at least 0");
    RequireFinite(contrast, "contrast");
    // The display is fixed at "phase" and "linear" because only the choice's extension and kind
    // are used below; a micrograph has no displayed curve.
    const CurveChoice choice =
        ChooseCurve("phase", "linear", amplitudeContrast, phaseShiftDeg, bFactorA2, thicknessNm,
                    astigmatismNm, astigmatismAngleDeg);
    MicrographSettings settings;
    // Declared outside the branch because settings.specimen points at it until the simulation has
    // ended.
    Image specimenImage;
    if (!specimen.is_none()) {
        // Passing false refuses a stack: a specimen is a single (height, width) image.
        specimenImage = ImageOfArray(specimen, "specimen", false, pixelSizeA);
        // The specimen's size replaces the width and height arguments. An array of shape (256,
        // 512) gives a micrograph 512 wide and 256 high, whatever the script passed.
        width = specimenImage.width;
        height = specimenImage.height;
        settings.specimen = &specimenImage;
    }
    // Tested after the specimen has set the size, so the same limits hold for a given specimen and
    // for the width and height keywords.
    if (width < 2 || height < 2 || width > 16384 || height > 16384)
        throw py::value_error("a micrograph has 2 to 16384 pixels a side, not " +
                              std::to_string(width) + " x " + std::to_string(height));
    settings.width = width;
    settings.height = height;
    settings.pixelSizeA = pixelSizeA;
    settings.doseEPerA2 = doseEPerA2;
    // The parameter is an unsigned 64-bit integer, so pybind11 refuses a negative Python seed with
    // TypeError before this function runs.
    settings.seed = seed;
    settings.contrast = contrast;
    Image micrograph;
    {
        // Other Python threads can run during the simulation. Nothing inside this block may touch
        // a Python object; the specimen was copied into specimenImage for that reason too.
        py::gil_scoped_release release;
        micrograph = SimulateMicrograph({m.coefficients, choice.extension, choice.kind, defocusNm},
                                        settings);
    }
    return ArrayOfImage(std::move(micrograph));
}

} // namespace

void BindImages(py::module_& module) {
    module.def("read_image", &ReadImage, py::arg("path"),
               R"(An MRC, TIFF or PNG file's pixels and pixel size.

Parameters
----------
path : str or os.PathLike
    The file; its kind is told by its content (and an older MRC file's extension).

Returns
-------
(pixels, pixel_size_a) : tuple of numpy.ndarray of float32 and float
    Shape (height, width) for one frame, (frames, height, width) for a stack or movie;
    row 0 is the file's first row. The pixel size in Angstrom, 0 when the file states none.

Raises
------
OSError
    The file cannot be opened (missing, no permission).
ValueError
    The file is damaged or of no kind read: one line naming it and the fault.)");
    // None of the three arguments has a default, so a script has to state the pixel size rather
    // than have one assumed.
    module.def("write_mrc", &WriteMrc, py::arg("path"), py::arg("array"), py::arg("pixel_size_a"),
               R"(Write an MRC2014 file of float32 pixels (mode 2), atomically.

Parameters
----------
path : str or os.PathLike
    The file to write; it is replaced only once the whole file is written.
array : array_like of real numbers
    Shape (height, width), or (frames, height, width) for a stack; any real dtype and order.
pixel_size_a : float
    Pixel size, Angstrom (> 0).

Raises
------
ValueError
    Wrong shape, a pixel that is not finite, a pixel size that is not.
OSError
    The file cannot be written (named with the system's reason).
TypeError
    An array of other than real numbers.)");
    // Arguments after defocus_nm must be given by keyword, so their order in a script does not
    // matter. The default seed is a constant, so repeated calls with the same arguments give the
    // same micrograph until a script changes it.
    module.def("simulate_micrograph", &Simulate, py::arg("microscope"), py::arg("defocus_nm"),
               py::kw_only(), py::arg("width") = 1024, py::arg("height") = 1024,
               py::arg("pixel_size_a") = 1.0, py::arg("dose_e_per_a2") = 0.0, py::arg("seed") = 1,
               py::arg("contrast") = 0.1, py::arg("amplitude_contrast") = 0.0,
               py::arg("phase_shift_deg") = 0.0, py::arg("b_factor_a2") = 0.0,
               py::arg("astigmatism_nm") = 0.0, py::arg("astigmatism_angle_deg") = 0.0,
               py::arg("thickness_nm") = 0.0, py::arg("specimen") = py::none(),
               R"(A micrograph of a weak-phase specimen through the CTF, as ctfplot --micrograph.

I = 1 + 2 F^-1[Phi E S] with the extended model's S, astigmatism included; with a dose,
each pixel counts Poisson electrons of mean dose * pixel_size^2 * I.

Parameters
----------
microscope : Microscope
    The instrument.
defocus_nm : float
    The mean defocus, nm (positive: underfocus).
width, height : int
    Pixels (2 to 16384 a side); ignored when a specimen is given.
pixel_size_a : float
    Angstrom (> 0).
dose_e_per_a2 : float
    Electrons per Angstrom^2; 0 for no shot noise.
seed : int
    The random specimen's (and noise's) seed: the same seed gives the same micrograph.
contrast : float
    The specimen's rms phase, radians.
amplitude_contrast, phase_shift_deg, b_factor_a2, astigmatism_nm, astigmatism_angle_deg,
thickness_nm
    As for ctf() and thon(); the astigmatism angle is that of the larger defocus,
    counter-clockwise from +x towards +y (the row index).
specimen : array_like, optional
    A (height, width) phase image instead of amorphous carbon.

Returns
-------
numpy.ndarray of float32, shape (height, width))");
}
