// The parts of the Python module, each adding its functions and classes to it.
#pragma once

#include <pybind11/pybind11.h>

void BindMicroscope(pybind11::module_& module);
void BindCurves(pybind11::module_& module);
void BindPictures(pybind11::module_& module);
void BindImages(pybind11::module_& module);
void BindFit(pybind11::module_& module);
void BindGraph(pybind11::module_& module);
