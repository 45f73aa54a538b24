# orvalis starts with its menu bar and the splash picture centred on the client area, the
# File menu opens from the keyboard, and File > Exit ends it with status 0.
source "$(dirname "$0")/lib/e2e.sh"

# The picture's yellow margins left and right of its plot and above and below its middle,
# and white just outside it: so it sits at the centre of the client area.
splash_centred() {
    start=$(e2e_screenshot start)
    e2e_client_area "$start"
    local left=$((CLIENT_X + CLIENT_WIDTH / 2 - 126)) top=$((CLIENT_Y + CLIENT_HEIGHT / 2 - 93))
    local yellow="255,255,0" white="255,255,255"
    e2e_pixel_is "$start" $((left + 12)) $((top + 93)) "$yellow" &&
        e2e_pixel_is "$start" $((left + 240)) $((top + 93)) "$yellow" &&
        e2e_pixel_is "$start" $((left + 12)) $((top + 20)) "$yellow" &&
        e2e_pixel_is "$start" $((left + 12)) $((top + 170)) "$yellow" &&
        e2e_pixel_is "$start" $((left - 3)) $((top + 93)) "$white" &&
        e2e_pixel_is "$start" $((left + 256)) $((top + 93)) "$white" &&
        e2e_pixel_is "$start" $((left + 12)) $((top + 190)) "$white"
}

file_menu_open() {
    local shot
    shot=$(e2e_screenshot file_menu)
    [ "$(e2e_difference "$start" "$shot")" -gt 500 ]
}

e2e_start_display
e2e_start_program orvalis
e2e_until 10 splash_centred || e2e_fail "the splash picture is not at the client area's centre"
menu_height=$((CLIENT_Y - WINDOW_Y))
[ "$menu_height" -ge 10 ] || e2e_fail "the menu bar is only $menu_height pixels high"
[ "$(e2e_colours_in "$start" "$WINDOW_WIDTH" "$menu_height" "$WINDOW_X" "$WINDOW_Y")" -ge 3 ] ||
    e2e_fail "the menu bar shows no titles"

e2e_key alt+f
e2e_until 10 file_menu_open || e2e_fail "alt+f opened no File menu"

e2e_key e
e2e_expect_exit_status 0
e2e_pass
