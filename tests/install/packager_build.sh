# A packager's build: Release (-O3) with warnings as errors and without the tests builds
# every program cleanly, so a distribution's compiler flags meet no warning of ours.
source "$(dirname "$0")/lib.sh"

cmake -S "$SOURCE_DIR" -B "$SCRATCH/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DWERROR=ON >"$SCRATCH/configure.log" 2>&1 ||
    { cat "$SCRATCH/configure.log" >&2; exit 1; }
cmake --build "$SCRATCH/build" -j "$(nproc)" >"$SCRATCH/build.log" 2>&1 ||
    { grep -E -A3 'error|warning' "$SCRATCH/build.log" | head -40 >&2; fault "the Release build failed"; }
for name in orvalis quenmar ctfplot ctffit grabelo grabeno vistomo vistono; do
    [ -x "$SCRATCH/build/$name" ] || fault "the Release build made no $name"
done
finish
