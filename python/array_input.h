// numpy arrays from a script's arguments, refused with a clear message instead of a crash.
#pragma once

#include <pybind11/numpy.h>

#include <string>

// The argument as a float64 array (a copy only where its dtype or layout needs one). Raises
// TypeError for anything but numbers (no strings, objects or complex numbers).
pybind11::array_t<double> DoubleArray(const pybind11::handle& value, const std::string& name);

// The item count of a shape, and the shape of an array as a vector.
std::vector<pybind11::ssize_t> ShapeOf(const pybind11::array& array);

// Raises ValueError when the value is NaN or infinite.
void RequireFinite(double value, const std::string& name);
