# Both programs find their companions in their own folder when started from an empty one,
# and in the current folder when started from the build folder, with no companion on PATH:
# Tools > Image Capture and Tools > Bitmap Viewer open the companions' windows.
source "$(dirname "$0")/lib/e2e.sh"

mkdir -p "$E2E_TMP/empty"

# Chooses the Tools menu item by its key and expects the companion's window; closes it.
expect_companion() {
    local key=$1 title=$2 where=$3 window pid
    xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
    e2e_key alt+t
    e2e_key "$key"
    window=$(e2e_find_window 10 "$title") ||
        e2e_fail "$where: no window titled like $title appeared"
    pid=$(xdotool getwindowpid "$window")
    kill "$pid"
}

e2e_start_display
for program in orvalis quenmar; do
    case $program in
    orvalis) capture=grabelo viewer=vistomo ;;
    quenmar) capture=grabeno viewer=vistono ;;
    esac
    search_path=$(e2e_path_without "$capture")
    search_path=$(PATH=$search_path e2e_path_without "$viewer")
    for folder in "$E2E_TMP/empty" "$E2E_BUILD_DIR"; do
        where="$program started in $folder"
        e2e_start_program_in "$folder" "$E2E_BUILD_DIR/$program" env PATH="$search_path"
        expect_companion i '^Image Capture$' "$where"
        expect_companion b '^Bitmap Viewer$' "$where"
        e2e_stop_program
    done
done
[ -z "$(ls -A "$E2E_TMP/empty")" ] || e2e_fail "the empty folder got files: $(ls -A "$E2E_TMP/empty")"
e2e_pass
