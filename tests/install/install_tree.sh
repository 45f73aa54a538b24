# `cmake --install` into a fresh prefix: exactly the expected files, each checked, and the
# desktop entries, metainfo and manual pages accepted by their validators.
source "$(dirname "$0")/lib.sh"

cmake --install "$BUILD_DIR" --prefix "$SCRATCH/prefix" >"$SCRATCH/install.log" 2>&1 ||
    { cat "$SCRATCH/install.log" >&2; exit 1; }
check_tree "$SCRATCH/prefix"

# The installed ctfplot, run from an empty folder by a new user: --model reads the per-user
# catalogue, which the first use copied from the installed one.
model=$(grep -m1 -o '^\[[^]]*' "$SOURCE_DIR/resources/data.ctf" | cut -c2-)
mkdir "$SCRATCH/work" "$SCRATCH/home"
(cd "$SCRATCH/work" && env -u XDG_DATA_HOME HOME="$SCRATCH/home" \
    "$SCRATCH/prefix/bin/ctfplot" --model "$model" --json - >"$SCRATCH/model.json") ||
    fault "the installed ctfplot refused --model \"$model\""
grep -qF "\"model\": \"$model\"" "$SCRATCH/model.json" ||
    fault "the readouts do not name the model: $(head -c 300 "$SCRATCH/model.json")"
cmp -s "$SCRATCH/home/.local/share/orvalis/data.ctf" "$SOURCE_DIR/resources/data.ctf" ||
    fault "no per-user catalogue copied from the installed one"
[ -z "$(ls -A "$SCRATCH/work")" ] || fault "ctfplot wrote into its folder: $(ls -A "$SCRATCH/work")"
finish
