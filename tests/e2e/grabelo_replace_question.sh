# The image-capture companion (under both names) asks before it replaces a file, also when
# the name is typed without ".bmp": "shot" over an existing shot.bmp brings the question,
# and No leaves the file; a new name is written at once with the suffix added.
source "$(dirname "$0")/lib/e2e.sh"

older="an older picture"

# Waits until the visible windows titled "Save Capture" number the count.
save_windows_are() {
    [ "$(xdotool search --onlyvisible --name '^Save Capture$' 2>/dev/null | wc -l)" = "$1" ]
}

# Captures (Enter presses Capture; the picture comes after the delay) and gives the save
# dialog the name typed.
capture_as() {
    local name=$1 dialog
    xdotool windowfocus --sync "$E2E_WINDOW"
    e2e_key Return
    dialog=$(e2e_wait_for_window '^Save Capture$')
    xdotool windowfocus --sync "$dialog"
    e2e_key ctrl+a
    xdotool type --delay 20 "$name"
    e2e_key Return
}

e2e_start_display
for tool in grabelo grabeno; do
    rm -f "$E2E_WORK"/*
    printf '%s' "$older" >"$E2E_WORK/shot.bmp"
    (cd "$E2E_WORK" && exec "$E2E_BUILD_DIR/$tool") >"$E2E_TMP/$tool.log" 2>&1 &
    E2E_PROGRAM_PID=$!
    E2E_WINDOW=$(e2e_wait_for_window '^Image Capture$')

    capture_as shot
    e2e_until 5 save_windows_are 2 || e2e_fail "$tool: no question before replacing shot.bmp"
    question=$(xdotool search --onlyvisible --name '^Save Capture$' | tail -n1)
    xdotool windowfocus --sync "$question" 2>/dev/null || true
    e2e_key n
    e2e_until 5 save_windows_are 1 || e2e_fail "$tool: No did not close the question"
    [ "$(cat "$E2E_WORK/shot.bmp")" = "$older" ] || e2e_fail "$tool: shot.bmp was replaced"
    e2e_key Escape
    e2e_until 5 save_windows_are 0 || e2e_fail "$tool: Escape did not close the save dialog"

    capture_as fresh
    e2e_until 5 test -s "$E2E_WORK/fresh.bmp" || e2e_fail "$tool: fresh.bmp was not written"
    [ "$(head -c 2 "$E2E_WORK/fresh.bmp")" = BM ] || e2e_fail "$tool: fresh.bmp is no bitmap"
    [ ! -e "$E2E_WORK/fresh" ] || e2e_fail "$tool: a file without the suffix was written"
    e2e_stop_program
done
e2e_pass
