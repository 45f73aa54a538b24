# On the default CTF(DF) graph a left and a right click inside the plot set the markers,
# and Zoom > Horizontal from the keyboard redraws the graph between them with new labels.
source "$(dirname "$0")/lib/e2e.sh"

e2e_start_display
e2e_start_program orvalis
e2e_window_geometry

e2e_key alt+c
e2e_key d
e2e_key Return
e2e_settle 1
graph=$(e2e_screenshot graph)

xdotool mousemove $((WINDOW_X + WINDOW_WIDTH * 30 / 100)) $((WINDOW_Y + WINDOW_HEIGHT * 40 / 100)) click 1
e2e_settle
xdotool mousemove $((WINDOW_X + WINDOW_WIDTH * 60 / 100)) $((WINDOW_Y + WINDOW_HEIGHT * 40 / 100)) click 3
e2e_settle
marked=$(e2e_screenshot marked)
[ "$(e2e_difference "$graph" "$marked")" -gt 100 ] || e2e_fail "the clicks drew no markers"

e2e_key alt+z
e2e_key h
e2e_settle 1
zoomed=$(e2e_screenshot zoomed)

# The row of horizontal-axis labels under the plot (about 70% to 76% down) shows other
# numbers after the zoom.
labels_y=$((WINDOW_Y + WINDOW_HEIGHT * 71 / 100))
labels_height=$((WINDOW_HEIGHT * 5 / 100))
crop() { convert "$1" -crop "${WINDOW_WIDTH}x${labels_height}+${WINDOW_X}+${labels_y}" +repage "$2"; }
crop "$marked" "$E2E_SHOTS/labels-before.png"
crop "$zoomed" "$E2E_SHOTS/labels-after.png"
changed=$(e2e_difference "$E2E_SHOTS/labels-before.png" "$E2E_SHOTS/labels-after.png")
[ "$changed" -gt 50 ] || e2e_fail "the axis labels did not change with the zoom ($changed pixels)"
[ "$(e2e_colours_in "$zoomed" $((WINDOW_WIDTH / 2)) $((WINDOW_HEIGHT / 4)) $((WINDOW_X + WINDOW_WIDTH / 5)) $((WINDOW_Y + WINDOW_HEIGHT / 4)))" -ge 3 ] ||
    e2e_fail "the zoomed plot is empty"

e2e_key alt+f
e2e_key e
e2e_expect_exit_status 0
e2e_pass
