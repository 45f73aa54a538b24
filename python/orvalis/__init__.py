"""The CTF of a transmission electron microscope, as orvalis and ctfplot compute it.

The computation on numpy arrays, its readouts, the values of its pictures, the image
files and the CTF fit, from the same C++ functions as the programs, so that the numbers
are theirs to the last bit.

Units: lengths in nm, frequencies in nm^-1, voltages in kV, angles in degrees, except
where a name says otherwise (pixel sizes and the fit's defoci in Angstrom, the units of
the field's files). A positive defocus is an underfocus.

Example
-------
>>> import numpy as np, orvalis
>>> scope = orvalis.Microscope(eo_kv=300, cs_mm=2.7)
>>> envelope, ctf = orvalis.ctf(scope, np.linspace(0, 5, 501), 1000.0,
...                             amplitude_contrast=0.07)
"""

from ._orvalis import (
    FitResult,
    Microscope,
    ctf,
    defocus_map,
    fit,
    graph_png,
    psf,
    read_image,
    readouts,
    simulate_micrograph,
    thon,
    write_mrc,
)

__all__ = [
    "FitResult",
    "Microscope",
    "ctf",
    "defocus_map",
    "fit",
    "graph_png",
    "psf",
    "read_image",
    "readouts",
    "simulate_micrograph",
    "thon",
    "write_mrc",
]
