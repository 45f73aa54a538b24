# On the default CTF(DF) graph a left and a right click inside the plot set the markers,
# and Zoom > Horizontal from the keyboard redraws the graph between them with new labels.
source "$(dirname "$0")/lib/e2e.sh"

e2e_start_display
e2e_start_program orvalis
e2e_window_geometry

graph_drawn() {
    graph=$(e2e_screenshot graph)
    [ "$(e2e_red_pixels_in "$graph" "$WINDOW_WIDTH" "$WINDOW_HEIGHT" "$WINDOW_X" "$WINDOW_Y")" -ge 300 ]
}
markers_drawn() {
    marked=$(e2e_screenshot marked)
    [ "$(e2e_difference "$graph" "$marked")" -gt 100 ]
}

e2e_menu c d
e2e_focus_dialog '^CTF.DF.$'
e2e_key Return
e2e_until 20 graph_drawn || e2e_fail "no graph was drawn"
e2e_until 10 e2e_screen_still || e2e_fail "the graph did not come to rest"
graph=$(e2e_screenshot graph)

xdotool mousemove $((WINDOW_X + WINDOW_WIDTH * 30 / 100)) $((WINDOW_Y + WINDOW_HEIGHT * 40 / 100)) click 1
xdotool mousemove $((WINDOW_X + WINDOW_WIDTH * 60 / 100)) $((WINDOW_Y + WINDOW_HEIGHT * 40 / 100)) click 3
e2e_until 10 markers_drawn || e2e_fail "the clicks drew no markers"

labels_y=$((WINDOW_Y + WINDOW_HEIGHT * 71 / 100))
labels_height=$((WINDOW_HEIGHT * 5 / 100))
crop() { convert "$1" -crop "${WINDOW_WIDTH}x${labels_height}+${WINDOW_X}+${labels_y}" +repage "$2"; }
crop "$marked" "$E2E_SHOTS/labels-before.png"
labels_changed() {
    zoomed=$(e2e_screenshot zoomed)
    crop "$zoomed" "$E2E_SHOTS/labels-after.png"
    changed=$(e2e_difference "$E2E_SHOTS/labels-before.png" "$E2E_SHOTS/labels-after.png")
    [ "$changed" -gt 50 ]
}
e2e_menu z h
e2e_until 20 labels_changed || e2e_fail "the axis labels did not change with the zoom ($changed pixels)"
e2e_until 10 e2e_screen_still || e2e_fail "the zoomed graph did not come to rest"
zoomed=$(e2e_screenshot zoomed)
[ "$(e2e_colours_in "$zoomed" $((WINDOW_WIDTH / 2)) $((WINDOW_HEIGHT / 4)) $((WINDOW_X + WINDOW_WIDTH / 5)) $((WINDOW_Y + WINDOW_HEIGHT / 4)))" -ge 3 ] ||
    e2e_fail "the zoomed plot is empty"

e2e_menu f e
e2e_expect_exit_status 0
e2e_pass
