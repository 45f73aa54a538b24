# orvalis on Wayland (weston, Qt's wayland platform), driven from the keyboard and the mouse:
# a menu opens, CTF(G^-1) shows its dialog in a frame with its title and a close box, and
# the places where maximise would be offered change nothing (a fixed-size window that
# maximises is a fatal protocol error there); a refused value brings the warning, framed and
# titled too; the graph is drawn and Save As writes it; File > Exit ends the program.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/wayland.sh"

e2e_start_wayland
cp "$E2E_BUILD_DIR/data.ctf" "$E2E_WORK/"
(cd "$E2E_WORK" && exec "$E2E_BUILD_DIR/orvalis") >"$E2E_TMP/orvalis.log" 2>&1 &
E2E_PROGRAM_PID=$!

splash_shown() {
    [ "$(convert "$(e2e_screenshot start)" -fill black +opaque 'rgb(255,255,0)' -fill white \
        -opaque 'rgb(255,255,0)' -format '%[fx:int(mean*w*h+0.5)]' info:)" -ge 1000 ]
}
e2e_park_pointer
e2e_until 60 splash_shown || e2e_fail "the main window did not appear"
e2e_until 30 e2e_screen_still || e2e_fail "the start-up picture does not settle"
read -r main_x main_y main_width main_height <<<"$(e2e_windows_box "$E2E_TMP/still-2.png")"
# While another window of the program is up, the main window's title and buttons dim: they
# are left out when looking for the other windows.
title_middle=$((main_x + main_width / 2))
E2E_MASKS+=("$((title_middle - 110)),$main_y $((title_middle + 110)),$((main_y + 30))"
    "$((main_x + main_width - 80)),$main_y $((main_x + main_width)),$((main_y + 30))")
# A click on the title gives the main window the keyboard.
E2E_PARK="$title_middle $((main_y + 12))"
e2e_click_at $E2E_PARK
e2e_until 30 e2e_screen_still || e2e_fail "the screen does not settle"
start=$E2E_SHOTS/active.png
cp "$E2E_TMP/still-2.png" "$start"

# Its title centred in the bar, the cross of its close box at the bar's right end.
expect_frame() {
    local what=$1 x y width height
    read -r x y width height <<<"$2"
    [ "$(e2e_dark_pixels_in "$3" $((width / 3)) 16 $((x + width / 3)) $((y + 3)))" -ge 15 ] ||
        e2e_fail "$what has no title in its frame ($2)"
    [ "$(e2e_dark_pixels_in "$3" 20 16 $((x + width - 24)) $((y + 3)))" -ge 8 ] ||
        e2e_fail "$what has no close box ($2)"
}

e2e_wayland_menu c g
e2e_until 30 e2e_changed_and_still "$start" || e2e_fail "CTF > CTF(G^-1) opened no dialog"
dialog_box=$NEW_BOX
read -r dialog_x dialog_y dialog_width dialog_height <<<"$dialog_box"
[ "$dialog_width" -lt "$main_width" ] && [ "$dialog_height" -lt "$main_height" ] ||
    e2e_fail "the dialog is not in a window of its own: $dialog_box"
expect_frame "the dialog" "$dialog_box" "$NEW_SHOT"

# Where Qt's own frame offers maximise (left of the close box), and a double click on the
# title: the dialog keeps its place and size, and the program runs on.
e2e_click_at $((dialog_x + dialog_width - 42)) $((dialog_y + 12))
sleep 0.5
e2e_click_at $((dialog_x + dialog_width - 42)) $((dialog_y + 12))
e2e_click_at $((dialog_x + dialog_width / 2)) $((dialog_y + 10)) 2
sleep 1
kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || e2e_fail "the program died: $(cat "$E2E_TMP/orvalis.log")"
e2e_until 30 e2e_changed_and_still "$start" || e2e_fail "the dialog went away"
[ "$NEW_BOX" = "$dialog_box" ] || e2e_fail "the dialog changed from $dialog_box to $NEW_BOX"

# A refused high voltage: the dialog ends and the warning comes in its frame.
warning_shown() {
    e2e_changed_and_still "$start" && [ "$NEW_BOX" != "$dialog_box" ]
}
e2e_key ctrl+a 0
e2e_until 30 warning_shown || e2e_fail "no warning after a refused value"
warning_box=$NEW_BOX
read -r _ _ warning_width warning_height <<<"$warning_box"
[ "$warning_height" -lt "$dialog_height" ] || e2e_fail "the warning is as tall as the dialog: $warning_box"
expect_frame "the warning" "$warning_box" "$NEW_SHOT"

# OK, the dialog again, Enter draws the graph.
e2e_key Return
graph_drawn() {
    [ "$(e2e_red_pixels_in "$(e2e_screenshot graph)" "$main_width" "$main_height" "$main_x" \
        "$main_y")" -ge 300 ]
}
dialog_back() {
    e2e_changed_and_still "$start" && [ "$NEW_BOX" != "$warning_box" ]
}
e2e_until 30 dialog_back || e2e_fail "the dialog did not open again after the warning"
e2e_key Return
e2e_until 30 graph_drawn || e2e_fail "no graph was drawn"

# Save As: the file dialog takes the name typed and the bitmap is written.
bmp_written() {
    bmp=$(find "$E2E_WORK" -maxdepth 1 -iname 'graph.bmp' | head -n1)
    [ -n "$bmp" ] && [ -s "$bmp" ] && [ "$(head -c 2 "$bmp")" = BM ]
}
e2e_until 30 e2e_screen_still || e2e_fail "the graph does not settle"
save_reference=$(e2e_screenshot before-save)
e2e_wayland_menu f a
e2e_wait_for_change "$save_reference" 30 || e2e_fail "File > Save As opened no dialog"
xdotool type --delay 50 graph
e2e_key Return
e2e_until 30 bmp_written || e2e_fail "no graph.bmp in the working folder: $(ls "$E2E_WORK")"
[ "$(od -An -t u2 -j 28 -N 2 "$bmp" | tr -d ' ')" = 4 ] ||
    e2e_fail "graph.bmp is not a 16-colour bitmap"

e2e_until 30 e2e_screen_still || e2e_fail "the screen does not settle after saving"
e2e_wayland_menu f e
e2e_expect_exit_status 0
e2e_pass
