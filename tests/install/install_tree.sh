# `cmake --install` into a fresh prefix: exactly the expected files, each checked, and the
# desktop entries, metainfo and manual pages accepted by their validators.
source "$(dirname "$0")/lib.sh"

cmake --install "$BUILD_DIR" --prefix "$SCRATCH/prefix" >"$SCRATCH/install.log" 2>&1 ||
    { cat "$SCRATCH/install.log" >&2; exit 1; }
# The Python module, in the folder Debian's interpreter reads for a prefix of its own
# (/usr/local/lib/python3.N/dist-packages for the default prefix), apart from the programs.
site=$SCRATCH/prefix/lib/python$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')/dist-packages
preload=$(sanitizer_preload "$(ls "$site"/orvalis/_orvalis*.so)")
(cd "$SCRATCH" && LD_PRELOAD=$preload ASAN_OPTIONS=detect_leaks=0 PYTHONPATH=$site /usr/bin/python3 -c 'import orvalis, sys
assert orvalis.__file__.startswith(sys.argv[1]), orvalis.__file__
assert orvalis.readouts(orvalis.Microscope())["first_zero_nm"] == 0.25071934814774594' "$site") \
    >"$SCRATCH/python.log" 2>&1 || fault "the installed module failed: $(cat "$SCRATCH/python.log")"
[ -f "$site/orvalis/__init__.pyi" ] && [ -f "$site/orvalis/py.typed" ] ||
    fault "the module's type stub is not installed"
rm -rf "$SCRATCH"/prefix/lib/python3*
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
