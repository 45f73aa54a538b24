# make run on a machine without a display: the default graph drawn by ctfplot into the build
# folder, its readouts, where the picture is and how to start the window; exit status 0.
source "$(dirname "$0")/lib.sh"

rm -f "$BUILD_DIR/ctf.png"
env -u DISPLAY -u WAYLAND_DISPLAY make -s -C "$SOURCE_DIR" run BUILD="$BUILD_DIR" \
    >"$SCRATCH/run.log" 2>&1 || { cat "$SCRATCH/run.log" >&2; fault "make run failed"; }
grep -q '^first zero  *0.2507193481 nm$' "$SCRATCH/run.log" || fault "no readouts: $(cat "$SCRATCH/run.log")"
grep -qxF "The default CTF(G^-1) graph: $BUILD_DIR/ctf.png" "$SCRATCH/run.log" ||
    fault "the picture's path is not named"
grep -q 'xvfb-run -a ./orvalis' "$SCRATCH/run.log" || fault "the virtual display is not named"
file -b "$BUILD_DIR/ctf.png" | grep '^PNG image data, 1148 x 875' >/dev/null ||
    fault "ctf.png is not the default graph's picture: $(file -b "$BUILD_DIR/ctf.png")"
finish
