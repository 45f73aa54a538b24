# CTF > CTF(G^-1) chosen from the keyboard and accepted with Enter draws the graph: the red
# CTF curve appears in the plot band, left of where the start-up picture was.
source "$(dirname "$0")/lib/e2e.sh"

# Red pixels, RGB(255, 0, 0), in a rectangle (width height x y) of a screenshot.
e2e_start_display
e2e_start_program orvalis
e2e_window_geometry

# Inside the plot (10% to 90% across, about 17% to 70% down the window), clear of the
# caption and of the start-up picture at the centre.
band_x=$((WINDOW_X + WINDOW_WIDTH * 12 / 100))
band_y=$((WINDOW_Y + WINDOW_HEIGHT * 25 / 100))
band_width=$((WINDOW_WIDTH * 50 / 100 - 160 - WINDOW_WIDTH * 12 / 100))
band_height=$((WINDOW_HEIGHT * 35 / 100))

before=$(e2e_screenshot before)
[ "$(e2e_red_pixels_in "$before" $band_width $band_height $band_x $band_y)" -eq 0 ] ||
    e2e_fail "the plot band is red before any graph"

dialog_shown() {
    dialog=$(e2e_screenshot dialog)
    [ "$(e2e_difference "$before" "$dialog")" -gt 2000 ]
}
e2e_menu c g
e2e_until 10 dialog_shown || e2e_fail "CTF > CTF(G^-1) opened no dialog"

graph_in_band() {
    graph=$(e2e_screenshot graph)
    red=$(e2e_red_pixels_in "$graph" $band_width $band_height $band_x $band_y)
    [ "$red" -ge 50 ]
}
e2e_focus_dialog '^CTF.G.-1.$'
e2e_key Return
e2e_until 20 graph_in_band || e2e_fail "only $red red pixels in the plot band after Enter"

e2e_menu f e
e2e_expect_exit_status 0
e2e_pass
