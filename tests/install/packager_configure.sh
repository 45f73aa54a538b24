# A packager's configure: -Werror is off unless asked for, and with BUILD_TESTING=OFF
# nothing of the test frameworks, the benchmark library or the fuzzer's compiler is looked
# for (each search leaves its entry in the cache).
source "$(dirname "$0")/lib.sh"

cmake -S "$SOURCE_DIR" -B "$SCRATCH/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF >"$SCRATCH/configure.log" 2>&1 ||
    { cat "$SCRATCH/configure.log" >&2; exit 1; }
cache=$SCRATCH/build/CMakeCache.txt
grep -qx 'WERROR:BOOL=OFF' "$cache" || fault "WERROR is not off by default: $(grep '^WERROR' "$cache")"
grep -qx 'BUILD_TESTING:BOOL=OFF' "$cache" || fault "BUILD_TESTING did not reach the cache"
if grep -iE '^[^/#]*(gtest|gmock|benchmark|clangxx)' "$cache" >"$SCRATCH/found"; then
    fault "the configure looked for test tools: $(cat "$SCRATCH/found")"
fi
grep -qi 'gtest\|benchmark' "$SCRATCH/configure.log" && fault "the configure mentions test tools"
finish
