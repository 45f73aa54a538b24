#!/usr/bin/env bash
# python_package.sh <build folder> <output folder>: the Debian package python3-orvalis, the
# Python module as `cmake --install` installs it, in Debian's module folder
# (/usr/lib/python3/dist-packages), stripped, with its library dependencies worked out by
# dpkg-shlibdeps and the numpy it is built for.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
python=$(sed -n 's/^Python3_EXECUTABLE:[A-Z]*=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage=$(mktemp -d /tmp/python3-orvalis-XXXXXX)
trap 'rm -rf "$stage"' EXIT
root=$stage/python3-orvalis

cmake --install "$build" --component python --prefix "$stage/prefix" >/dev/null
modules=$root/usr/lib/python3/dist-packages
mkdir -p "$modules" "$root/usr/share/doc/python3-orvalis" "$root/DEBIAN"
mv "$stage"/prefix/lib/python3*/dist-packages/orvalis "$modules/"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$modules"/orvalis/*.so
cp "$source/packaging/copyright" "$root/usr/share/doc/python3-orvalis/copyright"
gzip -9 -n -c "$source/packaging/changelog" >"$root/usr/share/doc/python3-orvalis/changelog.gz"
find "$root/usr" -type d -exec chmod 755 {} + && find "$root/usr" -type f -exec chmod 644 {} +

# The interpreter's own version bounds the module's ABI; pybind11 reaches numpy through
# the interpreter, so any numpy of the distribution serves. Microscope.from_catalogue reads
# the shipped catalogue beside the interpreter, /usr/share/orvalis/data.ctf, which is
# ctfplot's.
py_version=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
next_version=$("$python" -c 'import sys; print("%d.%d" % (sys.version_info[0], sys.version_info[1] + 1))')
mkdir -p "$stage/debian"
printf 'Source: orvalis\n' >"$stage/debian/control"
libraries=$(cd "$stage" && dpkg-shlibdeps -O "$root"/usr/lib/python3/dist-packages/orvalis/*.so |
    sed 's/^shlibs:Depends=//')
cat >"$root/DEBIAN/control" <<CONTROL
Package: python3-orvalis
Version: $version
Architecture: $(dpkg --print-architecture)
Maintainer: orvalis developers <orvalis@example.org>
Installed-Size: $(du -sk "$root/usr" | cut -f1)
Depends: $libraries, python3 (>= $py_version), python3 (<< $next_version), python3-numpy
Recommends: ctfplot
Section: python
Priority: optional
Homepage: https://orvalis.example.org/
Description: contrast transfer function of the electron microscope for Python
 The orvalis module computes the contrast transfer function (CTF) of a
 transmission electron microscope on numpy arrays with the numbers of the
 orvalis program and its ctfplot: the CTF and its envelope for any
 frequencies and defoci, the readouts (Scherzer defocus, point resolution,
 first zero, information limit), the values of the Thon rings, the defocus
 map and the point-spread function, and simulated micrographs.
 .
 It reads and writes MRC, TIFF and PNG images as numpy arrays and fits
 the CTF of a micrograph in memory as ctffit does: defocus, astigmatism,
 phase shift and fit resolution.
CONTROL
(cd "$root" && find usr -type f -exec md5sum {} + | LC_ALL=C sort -k2) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
dpkg-deb --root-owner-group -Zxz --build "$root" "$out/python3-orvalis_${version}_$(dpkg --print-architecture).deb" >/dev/null
echo "$out/python3-orvalis_${version}_$(dpkg --print-architecture).deb"
