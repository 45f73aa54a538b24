# `cmake --install` into a fresh prefix: exactly the expected files, each checked, and the
# desktop entries, metainfo and manual pages accepted by their validators.
source "$(dirname "$0")/lib.sh"

cmake --install "$BUILD_DIR" --prefix "$SCRATCH/prefix" >"$SCRATCH/install.log" 2>&1 ||
    { cat "$SCRATCH/install.log" >&2; exit 1; }
check_tree "$SCRATCH/prefix"
finish
