# The Debian package python3-orvalis: its control fields, the module in Debian's module
# folder and nothing else but its documents, a module that links no Qt and imports and
# computes from the unpacked tree, and no error or warning from lintian.
source "$(dirname "$0")/lib.sh"

package=$(bash "$SOURCE_DIR/packaging/python_package.sh" "$BUILD_DIR" "$SCRATCH/out") ||
    { echo "python_package.sh failed" >&2; exit 1; }
echo "package: $(basename "$package"), $(stat -c %s "$package") bytes"

field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = python3-orvalis ] || fault "Package is '$(field Package)'"
[ "$(field Section)" = python ] || fault "Section is '$(field Section)'"
for dependency in python3-numpy python3 libstdc++6 libfftw3-single3 libtiff6 libpng16-16; do
    field Depends | tr ',' '\n' | grep "^ *$dependency\b" >/dev/null ||
        fault "Depends does not name $dependency: $(field Depends)"
done

# The shipped catalogue that Microscope.from_catalogue reads is in ctfplot.
[ "$(field Recommends)" = ctfplot ] || fault "Recommends is '$(field Recommends)'"

dpkg-deb -x "$package" "$SCRATCH/unpacked"
modules=$SCRATCH/unpacked/usr/lib/python3/dist-packages
expected="usr/lib/python3/dist-packages/orvalis/__init__.py
usr/lib/python3/dist-packages/orvalis/__init__.pyi
usr/lib/python3/dist-packages/orvalis/_orvalis$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
usr/lib/python3/dist-packages/orvalis/py.typed
usr/share/doc/python3-orvalis/changelog.gz
usr/share/doc/python3-orvalis/copyright"
[ "$(files_under "$SCRATCH/unpacked")" = "$expected" ] ||
    fault "the package holds: $(files_under "$SCRATCH/unpacked")"
module=$(ls "$modules"/orvalis/_orvalis*.so)
! ldd "$module" | grep -i 'qt' >/dev/null || fault "the module links Qt: $(ldd "$module" | grep -i qt)"
! ldd "$module" | grep 'not found' >/dev/null || fault "the module misses libraries"
file -b "$module" | grep ', stripped' >/dev/null || fault "the module is not stripped"
preload=$(sanitizer_preload "$module")
(cd "$SCRATCH" && LD_PRELOAD=$preload ASAN_OPTIONS=detect_leaks=0 PYTHONPATH=$modules /usr/bin/python3 -c '
import orvalis
envelope, ctf = orvalis.ctf(orvalis.Microscope(), 1 / 0.25071934814774594, 60.0)
assert abs(ctf) < 1e-9, ctf
assert orvalis.__file__.startswith("'"$modules"'")
') >"$SCRATCH/import.log" 2>&1 || fault "the packaged module failed: $(cat "$SCRATCH/import.log")"

lintian --display-info --tag-display-limit 0 "$package" 2>&1 | grep -v 'running with root privileges' \
    >"$SCRATCH/lintian.log" || true
cat "$SCRATCH/lintian.log"
! grep -q '^[EW]:' "$SCRATCH/lintian.log" || fault "lintian reports errors or warnings"
finish
