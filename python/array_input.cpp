/*
 * Turns script arguments into float64 arrays and checks single numbers, reporting a bad one as a
 * Python exception that carries the argument's name.
 */
#include "python/array_input.h"

#include <cmath>

#include "ctf/number_text.h"

namespace py = pybind11;

py::array_t<double> DoubleArray(const py::handle& value, const std::string& name) {
    const py::array array = py::module_::import("numpy").attr("asarray")(value);
    const char kind = array.dtype().kind();
    // The kind is tested before the forced cast below, which would otherwise drop the imaginary
    // part of complex numbers.
    if (kind != 'f' && kind != 'i' && kind != 'u' && kind != 'b')
        throw py::type_error(name + ": numbers are needed, not an array of dtype " +
                             std::string(py::str(array.dtype())));
    return py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(array);
}

std::vector<py::ssize_t> ShapeOf(const py::array& array) {
    return {array.shape(), array.shape() + array.ndim()};
}

void RequireFinite(double value, const std::string& name) {
    if (!std::isfinite(value))
        throw py::value_error(name + "=" + FormatGeneral(value, 17) +
                              ": a finite number is needed");
}
