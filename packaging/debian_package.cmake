# `cpack -G DEB` in the build folder (or `make package`): two Debian packages of the
# installed tree, one per install component, stripped (strip_programs.cmake), with their
# library dependencies worked out by dpkg-shlibdeps:
#   ctfplot  the programs without a window (ctfplot, ctffit) and the shipped catalogue
#   orvalis  the windowed programs, their companions and what the desktop shows of them;
#            it needs ctfplot's catalogue, so it depends on ctfplot of the same version
# The Python module is a third package (python3-orvalis, packaging/python_package.sh).
set(CPACK_PACKAGE_NAME orvalis)
set(CPACK_PACKAGE_VENDOR "orvalis developers")
set(CPACK_PACKAGE_CONTACT "orvalis developers <orvalis@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://orvalis.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_TOOL ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip_programs.cmake)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ctfplot orvalis)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE orvalis)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_ORVALIS_DEPENDS ctfplot)
set(CPACK_DEBIAN_CTFPLOT_PACKAGE_NAME ctfplot)
set(CPACK_DEBIAN_ORVALIS_PACKAGE_NAME orvalis)

# Each description's first line is the package's synopsis.
set(CPACK_DEBIAN_CTFPLOT_DESCRIPTION [=[electron microscope CTF from the command line: plots and fits
ctfplot draws the contrast transfer function (CTF) of the objective lens
of a transmission electron microscope without a display, for scripts and
servers: the phase or amplitude CTF with its envelope against frequency
or defocus, as a picture (PNG or BMP), the samples of the curve (CSV) and
the graph's readouts (JSON), with an extended model (amplitude contrast,
phase shift, astigmatism, B factor), Thon rings and a map of the CTF by
defocus and frequency.

ctffit measures the CTF of recorded micrographs (MRC, movies, TIFF,
PNG, RELION STAR files): defocus, astigmatism, phase shift and fit
resolution, on every core, with STAR, JSON and estimator text outputs
and a diagnostic picture. It answers RELION's CTF job as its external
estimator, so that RELION's MPI and queue support spread it over a
cluster.

The package also holds the shipped catalogue of microscope models that
ctfplot --model and the windowed program (package orvalis) read. Neither
program needs a window system.]=])
set(CPACK_DEBIAN_ORVALIS_DESCRIPTION [=[contrast transfer function of the transmission electron microscope
orvalis computes and plots the contrast transfer function (CTF) of the
objective lens of a transmission electron microscope for the instrument
described: accelerating voltage, illumination angle, spherical and
chromatic aberration, current and high-voltage stability and the energy
spread of the source. It draws the phase or the amplitude CTF, linear or
squared, with the envelope of partial spatial and temporal coherence,
against the inverse specimen frequency at one defocus (optionally the
Scherzer focus) or against the defocus at one specimen spacing.

Graphs can be zoomed between two markers, overlaid for comparison,
saved as bitmaps, printed and copied. A small catalogue holds the
values of the microscopes in use.

The package also holds quenmar, the same program in the variant of the
16-bit build, and the companion screen-capture tool grabelo and bitmap
viewer vistomo (grabeno and vistono for quenmar). The same graphs
without a display, and the CTF fit of micrographs, are in the package
ctfplot.]=])
include(CPack)
