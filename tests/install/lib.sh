# Shared steps of the install and package checks. Source it with the build folder as $1 and
# the source folder as $2; it works in a scratch folder that it removes on exit.
set -euo pipefail

BUILD_DIR=$(cd "$1" && pwd)
SOURCE_DIR=$(cd "$2" && pwd)
EXPECTED_FILES=$SOURCE_DIR/tests/install/installed_files.txt
SCRATCH=$(mktemp -d /tmp/orvalis-install-XXXXXX)
trap 'rm -rf "$SCRATCH"' EXIT
FAULTS=0

# Notes a failed check and goes on, so that one run shows every fault.
fault() {
    echo "FAULT: $*" >&2
    FAULTS=$((FAULTS + 1))
}

finish() {
    [ "$FAULTS" -eq 0 ] || { echo "$FAULTS fault(s)" >&2; exit 1; }
    echo "passed"
}

# The files and links under a folder, relative to it, one a line, sorted.
files_under() {
    (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
}

# expected_files [package]: the files the install puts under its prefix, or those of one
# package, relative to the prefix, one a line, sorted.
expected_files() {
    awk -v package="${1:-}" '!/^#/ && (package == "" || $1 == package) { print $2 }' \
        "$EXPECTED_FILES" | LC_ALL=C sort
}

# check_tree <root>: every expected file and nothing else, and each file as it should be.
check_tree() {
    local root=$1 name size
    if ! diff -u <(expected_files) <(files_under "$root") >"$SCRATCH/tree.diff"; then
        fault "the installed files differ from the expected list:"
        sed -n '3,$p' "$SCRATCH/tree.diff" | grep '^[-+]' >&2 || true
    fi
    for name in orvalis quenmar grabelo grabeno vistomo vistono; do
        [ -x "$root/bin/$name" ] || fault "bin/$name is not executable"
        file -b "$root/bin/$name" | grep '^ELF .* executable' >/dev/null ||
            fault "bin/$name is not an executable program"
    done
    cmp -s "$root/share/orvalis/data.ctf" "$SOURCE_DIR/resources/data.ctf" ||
        fault "share/orvalis/data.ctf is not the shipped catalogue"
    for entry in "$root"/share/applications/*.desktop; do
        desktop-file-validate "$entry" >"$SCRATCH/desktop.log" 2>&1 && [ ! -s "$SCRATCH/desktop.log" ] ||
            fault "desktop-file-validate $(basename "$entry"): $(cat "$SCRATCH/desktop.log")"
    done
    appstreamcli validate --no-net --pedantic "$root"/share/metainfo/*.metainfo.xml \
        >"$SCRATCH/appstream.log" 2>&1 || fault "appstreamcli validate: $(cat "$SCRATCH/appstream.log")"
    # The metainfo together with the desktop entry and icon it names.
    appstreamcli validate-tree --no-net "$root" >"$SCRATCH/appstream.log" 2>&1 ||
        fault "appstreamcli validate-tree: $(cat "$SCRATCH/appstream.log")"
    # A manual page that man formats without a warning; a .so page must reach its target,
    # which man looks for from the top of the manual's tree.
    for page in "$root"/share/man/man1/*.1.gz; do
        (cd "$root/share/man" && LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page") \
            >/dev/null 2>"$SCRATCH/man.log" && [ ! -s "$SCRATCH/man.log" ] ||
            fault "man --warnings $(basename "$page"): $(cat "$SCRATCH/man.log")"
        target=$(zcat "$page" | sed -n 's/^\.so //p')
        [ -z "$target" ] || [ -f "$root/share/man/$target.gz" ] ||
            fault "$(basename "$page") points to $target, which is not installed"
    done
    check_icons "$root/share/icons/hicolor"
}

# Each icon is a PNG of its folder's size; the larger ones are drawn at their size, not
# the 32-pixel icon with its pixels repeated.
check_icons() {
    local theme=$1 size icon
    for icon in "$theme"/*/apps/orvalis.png; do
        size=${icon#"$theme"/}
        size=${size%%/*}
        [ "$(identify -format '%m %wx%h' "$icon")" = "PNG $size" ] ||
            fault "$icon is not a $size PNG: $(identify -format '%m %wx%h' "$icon")"
        [ "$size" = 32x32 ] && continue
        convert "$theme/32x32/apps/orvalis.png" -filter point -resize "$size" "$SCRATCH/doubled.png"
        differing=$(compare -metric AE "$icon" "$SCRATCH/doubled.png" null: 2>&1 || true)
        total=$((${size%x*} * ${size#*x}))
        [ "$differing" -gt $((total / 20)) ] ||
            fault "the $size icon is the 32x32 one enlarged ($differing of $total pixels differ)"
    done
}

# The libraries a sanitized build's Python module needs loaded before the interpreter's own
# (none for a plain build): the value for LD_PRELOAD.
sanitizer_preload() {
    if ldd "$1" | grep libasan >/dev/null; then
        echo "$(c++ -print-file-name=libasan.so):$(c++ -print-file-name=libubsan.so)"
    fi
}
