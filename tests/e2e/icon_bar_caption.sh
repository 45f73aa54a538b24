# In both builds, hovering the CTF(1/g) button writes its caption over the icon bar, and
# clicking it opens the CTF(G^-1) dialog.
source "$(dirname "$0")/lib/e2e.sh"

# The caption is written at (256, 4) of the client area: 80 x 16 pixels from there on are
# blank (one colour) or hold it.
caption_colours() {
    local shot
    shot=$(e2e_screenshot "$program-$1")
    e2e_colours_in "$shot" 80 16 $((CLIENT_X + 256)) $((CLIENT_Y + 3))
}

caption_shown() { [ "$(caption_colours hover)" -ge 2 ]; }

e2e_start_display
for program in orvalis quenmar; do
    e2e_start_program "$program"
    e2e_client_area "$(e2e_screenshot "$program-start")"
    [ "$(caption_colours start)" -eq 1 ] || e2e_fail "$program: the caption place is not blank"

    e2e_mouse_to $((CLIENT_X + 160)) $((CLIENT_Y + 10))
    e2e_until 10 caption_shown || e2e_fail "$program: hovering the CTF(1/g) button wrote no caption"

    e2e_click
    e2e_wait_for_window '^CTF.G.-1.$' >/dev/null
    e2e_screenshot "$program-dialog" >/dev/null
    e2e_stop_program
done
e2e_pass
