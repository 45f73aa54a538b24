# `cmake --install` into a fresh prefix: exactly the expected files, each checked, and the
# desktop entries, metainfo and manual pages accepted by their validators.
source "$(dirname "$0")/lib.sh"

cmake --install "$BUILD_DIR" --prefix "$SCRATCH/prefix" >"$SCRATCH/install.log" 2>&1 ||
    { cat "$SCRATCH/install.log" >&2; exit 1; }
check_tree "$SCRATCH/prefix"

# The installed ctfplot, run from an empty folder by a new user: --model reads the installed
# catalogue in place and creates nothing, no per-user copy and no folder for it.
model=$(grep -m1 -o '^\[[^]]*' "$SOURCE_DIR/resources/data.ctf" | cut -c2-)
mkdir "$SCRATCH/work" "$SCRATCH/home"
(cd "$SCRATCH/work" && env -u XDG_DATA_HOME HOME="$SCRATCH/home" \
    "$SCRATCH/prefix/bin/ctfplot" --model "$model" --json - >"$SCRATCH/model.json") ||
    fault "the installed ctfplot refused --model \"$model\""
grep -qF "\"model\": \"$model\"" "$SCRATCH/model.json" ||
    fault "the readouts do not name the model: $(head -c 300 "$SCRATCH/model.json")"
grep -qF "\"model_entry\": \"$model\"" "$SCRATCH/model.json" ||
    fault "the readouts do not name the catalogue entry: $(head -c 300 "$SCRATCH/model.json")"
[ -z "$(ls -A "$SCRATCH/home")" ] ||
    fault "ctfplot made files in a new user's home: $(cd "$SCRATCH/home" && find . | head -5)"
[ -z "$(ls -A "$SCRATCH/work")" ] || fault "ctfplot wrote into its folder: $(ls -A "$SCRATCH/work")"
finish
