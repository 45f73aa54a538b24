# The image-capture companion on Wayland, where no client may read the screen: Capture says
# so in a message box (a small window) instead of offering to save a picture it does not
# have, and writes nothing.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/wayland.sh"

e2e_start_wayland
(cd "$E2E_WORK" && exec "$E2E_BUILD_DIR/grabelo") >"$E2E_TMP/grabelo.log" 2>&1 &
E2E_PROGRAM_PID=$!

# The size of what the screen shows beyond the desktop, once it is still.
shown_size() {
    e2e_screen_still || return 1
    read -r _ _ shown_width shown_height <<<"$(e2e_windows_box "$E2E_TMP/still-2.png")"
    [ -n "$shown_width" ]
}
e2e_until 60 shown_size || e2e_fail "the capture window did not appear"
tool_size="$shown_width $shown_height"

# Enter presses Capture: the window steps aside for the delay of 3 s, then comes back with
# the answer in a second window.
two_windows() {
    shown_size && [ "$shown_width $shown_height" != "$tool_size" ]
}
e2e_key Return
e2e_until 60 two_windows || e2e_fail "Capture brought no answer"
# One Enter closes a message box; a save dialog would leave a window (the dialog, or the
# refusal of the picture it was given).
e2e_key Return
tool_alone() {
    shown_size && [ "$shown_width $shown_height" = "$tool_size" ]
}
e2e_until 30 tool_alone ||
    e2e_fail "more than the capture window stays after Enter: $shown_width x $shown_height"
[ -z "$(ls "$E2E_WORK")" ] || e2e_fail "files were written: $(ls "$E2E_WORK")"
e2e_stop_program
e2e_pass
