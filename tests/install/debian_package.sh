# The Debian package from `cpack -G DEB`: its control fields, its contents (the install
# tree under /usr and nothing else, so no test or benchmark), programs that find all their
# libraries, and no error from lintian. Lintian's warnings are shown.
source "$(dirname "$0")/lib.sh"

(cd "$BUILD_DIR" && cpack -G DEB -B "$SCRATCH/out") >"$SCRATCH/cpack.log" 2>&1 ||
    { cat "$SCRATCH/cpack.log" >&2; exit 1; }
package=$(ls "$SCRATCH"/out/*.deb)
echo "package: $(basename "$package"), $(stat -c %s "$package") bytes"

field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = orvalis ] || fault "Package is '$(field Package)'"
[ "$(field Section)" = science ] || fault "Section is '$(field Section)'"
[ -n "$(field Version)" ] || fault "no Version"
field Maintainer | grep -q '^[^<]\+ <[^@>]\+@[^>]\+>$' || fault "Maintainer is '$(field Maintainer)'"
field Homepage | grep -q '^https://' || fault "Homepage is '$(field Homepage)'"
# The synopsis and a long description of several lines.
[ "$(field Description | wc -l)" -ge 5 ] || fault "the description has no long text"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libxcb1 \
    zlib1g libcups2; do
    field Depends | tr ',' '\n' | grep -q "^ *$library\b" ||
        fault "Depends does not name $library: $(field Depends)"
done

dpkg-deb -x "$package" "$SCRATCH/unpacked"
[ "$(ls -A "$SCRATCH/unpacked")" = usr ] || fault "the package holds more than usr/: $(ls -A "$SCRATCH/unpacked")"
check_tree "$SCRATCH/unpacked/usr"
for program in "$SCRATCH"/unpacked/usr/bin/*; do
    field Description | grep -qw "$(basename "$program")" ||
        fault "the description does not name $(basename "$program")"
    ! ldd "$program" | grep -q 'not found' || fault "$(basename "$program") misses libraries"
    file -b "$program" | grep -q ', stripped' || fault "$(basename "$program") is not stripped"
done

# The packaged ctfplot runs from the unpacked tree: readouts and a picture, no display.
mkdir "$SCRATCH/run"
(cd "$SCRATCH/run" && env -u DISPLAY -u WAYLAND_DISPLAY "$SCRATCH/unpacked/usr/bin/ctfplot" \
    -o graph.png --json readouts.json >"$SCRATCH/ctfplot.log" 2>&1) ||
    fault "the packaged ctfplot failed: $(cat "$SCRATCH/ctfplot.log")"
file -b "$SCRATCH/run/graph.png" | grep -q '^PNG image data' || fault "the packaged ctfplot drew no PNG"
grep -q '"first_zero_nm": 0.2507193481' "$SCRATCH/run/readouts.json" ||
    fault "the packaged ctfplot's readouts are off: $(head -c 300 "$SCRATCH/run/readouts.json")"

# The packaged ctffit fits the build's simulated example micrograph from the unpacked tree.
"$SCRATCH/unpacked/usr/bin/ctffit" "$BUILD_DIR/examples/ctffit_micrograph.mrc" \
    --json "$SCRATCH/run/fit.json" >"$SCRATCH/ctffit.log" 2>&1 ||
    fault "the packaged ctffit failed: $(cat "$SCRATCH/ctffit.log")"
python3 -c 'import json, sys; [f] = json.load(open(sys.argv[1]))
sys.exit(abs(f["defocus_u_nm"] + f["defocus_v_nm"] - 3600) > 36)' "$SCRATCH/run/fit.json" ||
    fault "the packaged ctffit's fit is off: $(head -c 300 "$SCRATCH/run/fit.json")"

lintian --tag-display-limit 0 "$package" >"$SCRATCH/lintian.log" 2>&1 || true
cat "$SCRATCH/lintian.log"
! grep -q '^E:' "$SCRATCH/lintian.log" || fault "lintian reports errors"
finish
