/*
 * Defines the Python extension module and lets each Bind function add its own part to it.
 */
#include "python/bindings.h"

PYBIND11_MODULE(_orvalis, module) {
    module.doc() =
        "The computation of orvalis and ctfplot for Python: the CTF of a transmission electron "
        "microscope on numpy arrays, its readouts, the values of its pictures, the image files "
        "and the CTF fit.\n\n"
        "Units: lengths in nm, frequencies in nm^-1, voltages in kV, angles in degrees, except "
        "where a name says otherwise (pixel sizes and the fit's defoci in Angstrom, the units "
        "of the field's files). A positive defocus is an underfocus.";
    // The Microscope class is registered first, so that the signatures pybind11 writes for later
    // functions show its Python name.
    BindMicroscope(module);
    BindCurves(module);
    BindPictures(module);
    BindImages(module);
    BindFit(module);
    BindGraph(module);
}
