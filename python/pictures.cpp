/*
 * Computes three pictures for Python as numpy arrays: Thon rings, a defocus map and a point-spread
 * function. Each function checks its arguments, turns the curve options into a CurveChoice,
 * computes with Python's global lock released, and copies the result into a new array. Checks and
 * array building stay outside the released block because they raise Python errors or create Python
 * objects. No state is kept between calls.
 */
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>

#include "ctf/curve_sampling.h"
#include "ctf/defocus_map.h"
#include "ctf/plane_ctf.h"
#include "ctf/thon_picture.h"
#include "python/array_input.h"
#include "python/bindings.h"
#include "python/curve_options.h"
#include "python/microscope.h"
#include "simulate/point_spread.h"

namespace py = pybind11;

namespace {

// The largest side of a picture: ctfplot's own limit of a picture's side.
constexpr int PictureSideLimit = 16384;

// Both limits are themselves allowed. The upper one also bounds the memory a call can ask for:
// 16384 x 16384 is 268435456 pixels, which still fits an int. The check therefore comes before the
// computation.
void CheckSides(int width, int height) {
    if (width < 1 || height < 1 || width > PictureSideLimit || height > PictureSideLimit)
        throw py::value_error("width and height must lie between 1 and " +
                              std::to_string(PictureSideLimit) + " pixels, not " +
                              std::to_string(width) + " x " + std::to_string(height));
}

// The finite check goes first because NaN <= 0 is false, so the comparison alone would let NaN
// through.
void CheckPositive(double value, const std::string& name) {
    RequireFinite(value, name);
    if (value <= 0) throw py::value_error(name + " must be above 0");
}

// The shape is rows first, and numpy stores the last index fastest, so values must hold the
// picture row by row. With w = 3 and h = 2, values[4] becomes array[1, 1]. std::copy does not
// compare sizes: values must have exactly w * h elements, or it would write past the array or
// leave part of it unset.
template <typename T> py::array_t<T> PictureArray(const std::vector<T>& values, int w, int h) {
    py::array_t<T> array({py::ssize_t(h), py::ssize_t(w)});
    std::copy(values.begin(), values.end(), array.mutable_data());
    return array;
}

py::array_t<double> Thon(const Microscope& m, double defocusNm, double gEdgePerNm, int width,
                         int height, const std::string& kind, double amplitudeContrast,
                         double phaseShiftDeg, double bFactorA2, double astigmatismNm,
                         double astigmatismAngleDeg, double thicknessNm) {
    RequireFinite(defocusNm, "defocus_nm");
    CheckPositive(gEdgePerNm, "g_edge_per_nm");
    CheckSides(width, height);
    // ChooseCurve takes the thickness before the astigmatism, while Thon's own parameters have it
    // last. All are doubles, so the compiler would not notice a swap.
    const CurveChoice choice =
        ChooseCurve(kind, "square", amplitudeContrast, phaseShiftDeg, bFactorA2, thicknessNm,
                    astigmatismNm, astigmatismAngleDeg);
    std::vector<double> samples;
    {
        // The release lets other Python threads run meanwhile. Nothing in this block may touch a
        // Python object. The lock is taken back at the closing brace, also when an exception
        // leaves the block, and so before PictureArray needs it; samples is declared outside to
        // outlive the block.
        py::gil_scoped_release release;
        samples = ComputeThonSamples(m.coefficients, choice.extension, choice.kind, defocusNm,
                                     {width, height, gEdgePerNm});
        // T * T, as the square display plots it.
        for (double& v : samples)
            v *= PlottedValueFactor(ValueScale::Square);
    }
    return PictureArray(samples, width, height);
}

py::array_t<double> Map(const Microscope& m, double gHighPerNm, double dfLowNm, double dfHighNm,
                        int width, int height, const std::string& kind, double amplitudeContrast,
                        double phaseShiftDeg, double bFactorA2) {
    CheckPositive(gHighPerNm, "g_high_per_nm");
    RequireFinite(dfLowNm, "df_low_nm");
    RequireFinite(dfHighNm, "df_high_nm");
    // Equal ends are refused as well as reversed ones, since a range of 100 to 100 would leave no
    // span to spread over the rows. Negative ends and a range across zero are allowed.
    if (!(dfLowNm < dfHighNm)) throw py::value_error("df_low_nm must lie below df_high_nm");
    CheckSides(width, height);
    // The map has no thickness or astigmatism options: the thickness is passed as 0 and the
    // astigmatism is left to ChooseCurve's defaults.
    const CurveChoice choice =
        ChooseCurve(kind, "linear", amplitudeContrast, phaseShiftDeg, bFactorA2, 0);
    DefocusMap map;
    {
        py::gil_scoped_release release;
        // The braces fill the picture's settings by position, the sides before the three limits,
        // so their order must follow the struct's fields.
        map = ComputeDefocusMap(m.coefficients, choice.extension, choice.kind,
                                {width, height, gHighPerNm, dfLowNm, dfHighNm});
    }
    return PictureArray(map.values, width, height);
}

py::array_t<float> Psf(const Microscope& m, double defocusNm, double gEdgePerNm, int width,
                       int height, const std::string& kind, double amplitudeContrast,
                       double phaseShiftDeg, double bFactorA2, double astigmatismNm,
                       double astigmatismAngleDeg) {
    RequireFinite(defocusNm, "defocus_nm");
    CheckPositive(gEdgePerNm, "g_edge_per_nm");
    CheckSides(width, height);
    // The 0 is the thickness, which psf does not offer. It has to be written out to reach the
    // astigmatism arguments behind it.
    const CurveChoice choice = ChooseCurve(kind, "linear", amplitudeContrast, phaseShiftDeg,
                                           bFactorA2, 0, astigmatismNm, astigmatismAngleDeg);
    // The values stay in single precision from the computation to the array, unlike the other two
    // pictures, so Python sees float32.
    std::vector<float> values;
    {
        py::gil_scoped_release release;
        values = ComputePointSpreadValues(
            {m.coefficients, choice.extension, choice.kind, defocusNm}, width, height, gEdgePerNm);
    }
    return PictureArray(values, width, height);
}

// Shared by the three docstrings. It has no line break at its end, so the text joined after it
// must begin with one, as the three raw strings do.
constexpr const char* ExtensionDoc = R"(kind : {"phase", "amplitude"}
    As for ctf().
amplitude_contrast, phase_shift_deg, b_factor_a2
    As for ctf(): W (0 <= W < 1), phi in degrees, B in Angstrom^2.)";

} // namespace

// pybind11 pairs each py::arg with a C++ parameter by position, so the lists here must keep the
// order of Thon, Map and Psf; a changed order would still compile between parameters of one type.
// The arguments after kw_only can be given by name only, so a script does not depend on their
// order. The joined docstring is a temporary that lives until its def call ends, and pybind11
// keeps its own copy.
void BindPictures(py::module_& module) {
    module.def(
        "thon", &Thon, py::arg("microscope"), py::arg("defocus_nm"), py::arg("g_edge_per_nm"),
        py::kw_only(), py::arg("width") = 512, py::arg("height") = 512, py::arg("kind") = "phase",
        py::arg("amplitude_contrast") = 0.0, py::arg("phase_shift_deg") = 0.0,
        py::arg("b_factor_a2") = 0.0, py::arg("astigmatism_nm") = 0.0,
        py::arg("astigmatism_angle_deg") = 0.0, py::arg("thickness_nm") = 0.0,
        (std::string(
             R"(The Thon rings: T * T over the frequency plane, as ctfplot --thon grades them.

Parameters
----------
microscope : Microscope
    The instrument.
defocus_nm : float
    The mean defocus, nm (positive: underfocus).
g_edge_per_nm : float
    The frequency at the middle of the nearer edges, nm^-1.
width, height : int
    Pixels; row 0 is the top row, zero frequency the centre, gy growing upwards.
)") + ExtensionDoc +
         R"(
astigmatism_nm : float
    The defocus spans defocus_nm -+ astigmatism_nm / 2, nm.
astigmatism_angle_deg : float
    Where the larger defocus lies, degrees counter-clockwise from +x.
thickness_nm : float
    Specimen thickness, nm.

Returns
-------
numpy.ndarray of float64, shape (height, width)
    T * T (0 to 4); ctfplot's grey level of a pixel is the nearest of 0..255 to 255 T*T/4.)")
            .c_str());
    module.def("defocus_map", &Map, py::arg("microscope"), py::arg("g_high_per_nm"),
               py::arg("df_low_nm"), py::arg("df_high_nm"), py::kw_only(), py::arg("width") = 800,
               py::arg("height") = 600, py::arg("kind") = "phase",
               py::arg("amplitude_contrast") = 0.0, py::arg("phase_shift_deg") = 0.0,
               py::arg("b_factor_a2") = 0.0,
               (std::string(R"(The CTF by defocus and frequency, as ctfplot --map colours it.

Parameters
----------
microscope : Microscope
    The instrument.
g_high_per_nm : float
    Frequency of the right-hand column, nm^-1; column i stands for g_high * i / (width - 1).
df_low_nm, df_high_nm : float
    Defocus of the bottom and the top row, nm (positive: underfocus).
width, height : int
    Pixels; row 0 is the top row.
)") + ExtensionDoc +
                R"(

Returns
-------
numpy.ndarray of float64, shape (height, width)
    The mean of T = 2 E S (-2 to 2) over each pixel's area.)")
                   .c_str());
    module.def("psf", &Psf, py::arg("microscope"), py::arg("defocus_nm"), py::arg("g_edge_per_nm"),
               py::kw_only(), py::arg("width") = 512, py::arg("height") = 512,
               py::arg("kind") = "phase", py::arg("amplitude_contrast") = 0.0,
               py::arg("phase_shift_deg") = 0.0, py::arg("b_factor_a2") = 0.0,
               py::arg("astigmatism_nm") = 0.0, py::arg("astigmatism_angle_deg") = 0.0,
               (std::string(R"(The point-spread function, as ctfplot --psf draws it.

Parameters
----------
microscope : Microscope
    The instrument.
defocus_nm : float
    The mean defocus, nm (positive: underfocus).
g_edge_per_nm : float
    The highest frequency transferred, nm^-1: pixels of 1 / (2 g_edge) nm.
width, height : int
    Pixels; the point is at (height // 2, width // 2), row 0 the top row.
)") + ExtensionDoc +
                R"(
astigmatism_nm, astigmatism_angle_deg
    As for thon().

Returns
-------
numpy.ndarray of float32, shape (height, width)
    The image of a point, scaled so that the largest magnitude is 1; ctfplot's grey is
    128 + 127 v rounded.)")
                   .c_str());
}
