# `cmake --install` into a fresh prefix: exactly the expected files, each checked, and the
# desktop entries, metainfo and manual pages accepted by their validators.
source "$(dirname "$0")/lib.sh"

cmake --install "$BUILD_DIR" --prefix "$SCRATCH/prefix" >"$SCRATCH/install.log" 2>&1 ||
    { cat "$SCRATCH/install.log" >&2; exit 1; }
check_tree "$SCRATCH/prefix"

# The installed ctfplot, run from an empty folder by a new user: --model reads the installed
# catalogue and copies nothing (only the window's EM Models makes the per-user copy).
model=$(grep -m1 -o '^\[[^]]*' "$SOURCE_DIR/resources/data.ctf" | cut -c2-)
mkdir "$SCRATCH/work" "$SCRATCH/home"
(cd "$SCRATCH/work" && env -u XDG_DATA_HOME HOME="$SCRATCH/home" \
    "$SCRATCH/prefix/bin/ctfplot" --model "$model" --json - >"$SCRATCH/model.json") ||
    fault "the installed ctfplot refused --model \"$model\""
grep -qF "\"model\": \"$model\"" "$SCRATCH/model.json" ||
    fault "the readouts do not name the model: $(head -c 300 "$SCRATCH/model.json")"
[ ! -e "$SCRATCH/home/.local" ] ||
    fault "ctfplot created files in the home folder: $(find "$SCRATCH/home" | head -5)"
[ -z "$(ls -A "$SCRATCH/work")" ] || fault "ctfplot wrote into its folder: $(ls -A "$SCRATCH/work")"
finish
