# `cpack -G DEB` in the build folder (or `make package`): the installed tree as one Debian
# package, stripped, with its library dependencies worked out by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME orvalis)
set(CPACK_PACKAGE_VENDOR "orvalis developers")
set(CPACK_PACKAGE_CONTACT "orvalis developers <orvalis@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://orvalis.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "contrast transfer function of the transmission electron microscope")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The package's long description; its synopsis is the summary above.
set(CPACK_PACKAGE_DESCRIPTION [=[orvalis computes and plots the contrast transfer function (CTF) of the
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

ctfplot draws the same graphs without a display, for scripts and
servers: it writes the picture (PNG or BMP), the samples of the curve
(CSV) and the graph's readouts (JSON), and goes beyond the window with
an extended model (amplitude contrast, phase shift, astigmatism, B
factor), Thon rings and a map of the CTF by defocus and frequency.

ctffit measures the CTF of recorded micrographs (MRC, movies, TIFF,
PNG, RELION STAR files): defocus, astigmatism, phase shift and fit
resolution, on every core, with STAR, JSON and estimator text outputs
and a diagnostic picture. It answers RELION's CTF job as its external
estimator, so that RELION's MPI and queue support spread it over a
cluster.

The package also holds quenmar, the same program in the variant of the
16-bit build, and the companion screen-capture tool grabelo and bitmap
viewer vistomo (grabeno and vistono for quenmar).]=])
# The Python module is a package of its own (python3-orvalis, packaging/python_package.sh).
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
include(CPack)
