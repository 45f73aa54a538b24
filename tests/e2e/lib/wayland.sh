# Steps of the end-to-end tests on Wayland: a private weston whose X11 backend runs inside the
# private X server, so that xdotool's keys and clicks reach its seat and screenshots of the X
# screen show its output. Weston places new windows at random, so they are found on the
# screen: as what differs from a screenshot taken before they appeared.
# Source it after e2e.sh.

E2E_BACKGROUND="32,64,96"
E2E_OUTPUT_WIDTH=1600
E2E_OUTPUT_HEIGHT=1200
E2E_CHANGES=0

# Starts Xvfb and weston on it (no panel, no on-screen keyboard, a plain background), with a
# runtime folder of its own, and points the Qt programs started after it at weston.
e2e_start_wayland() {
    # Room right of weston's output, where the pointer leaves it and so is not drawn on it.
    E2E_SCREEN_SIZE=$((E2E_OUTPUT_WIDTH + 100))x${E2E_OUTPUT_HEIGHT}
    e2e_start_display
    export XDG_RUNTIME_DIR=$E2E_TMP/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    cat >"$E2E_TMP/weston.ini" <<EOF
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff$(printf '%02x%02x%02x' ${E2E_BACKGROUND//,/ })
[input-method]
path=
EOF
    # Now and then weston's shell never draws its desktop on a loaded machine: weston is
    # started again, and after three tries the machine counts as one that cannot hold the
    # test (skipped, not passed).
    local try weston shown=
    for try in 1 2 3; do
        weston --backend=x11-backend.so --use-pixman --socket=wayland-e2e \
            --config="$E2E_TMP/weston.ini" --width=$E2E_OUTPUT_WIDTH --height=$E2E_OUTPUT_HEIGHT \
            >"$E2E_TMP/weston.log" 2>&1 &
        weston=$!
        E2E_SERVER_PIDS+=("$weston")
        e2e_until 30 test -S "$XDG_RUNTIME_DIR/wayland-e2e" || e2e_fail "weston did not start"
        e2e_until 30 e2e_corner_is_background && { shown=1; break; }
        kill "$weston" 2>/dev/null || true
        wait "$weston" 2>/dev/null || true
        rm -f "$XDG_RUNTIME_DIR"/wayland-e2e*
    done
    if [ -z "$shown" ]; then
        echo "e2e: weston showed no desktop in three tries (skipped)" >&2
        exit 77
    fi
    E2E_WESTON_WINDOW=$(sed -n 's/.*x11 output .*, window id \([0-9]*\)$/\1/p' "$E2E_TMP/weston.log")
    [ -n "$E2E_WESTON_WINDOW" ] || e2e_fail "weston named no X window"
    e2e_park_pointer
    export WAYLAND_DISPLAY=wayland-e2e QT_QPA_PLATFORM=wayland
}

e2e_corner_is_background() {
    e2e_pixel_is "$(e2e_screenshot desktop)" 1 1 "$E2E_BACKGROUND"
}

# The bounding box of the pixels in which two screenshots differ, as "x y width height";
# empty when they are the same.
# Rectangles of E2E_MASKS ("x0,y0 x1,y1" each) are left out of the comparison.
E2E_MASKS=("$((E2E_OUTPUT_WIDTH - 8)),$((E2E_OUTPUT_HEIGHT - 8)) $E2E_OUTPUT_WIDTH,$E2E_OUTPUT_HEIGHT")
e2e_changed_box() {
    local box mask draw=(-crop "${E2E_OUTPUT_WIDTH}x${E2E_OUTPUT_HEIGHT}+0+0" +repage)
    for mask in "${E2E_MASKS[@]}"; do
        draw+=(-draw "rectangle $mask")
    done
    box=$(convert "$1" -fill black "${draw[@]}" \( "$2" -fill black "${draw[@]}" \) \
        -compose difference -composite -colorspace gray -threshold 0 -format '%@' info: 2>/dev/null)
    [ "${box%%x*}" != 0 ] || return 0
    echo "$box" | sed 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\3 \4 \1 \2/'
}

# Weston keeps drawing its pointer where it last was on the output: at E2E_PARK (a corner
# of the desktop, or a place that the test leaves out of its comparisons), before the
# pointer leaves the output. In the corner only the tip of the arrow shows, and the
# comparisons leave that corner out.
E2E_PARK="$((E2E_OUTPUT_WIDTH - 1)) $((E2E_OUTPUT_HEIGHT - 1))"
e2e_park_pointer() {
    # shellcheck disable=SC2086
    e2e_mouse_to $E2E_PARK
    e2e_mouse_to $((E2E_OUTPUT_WIDTH + 50)) 10
    # The keyboard stays with weston, whose window the X server's focus no longer follows.
    xdotool windowfocus --sync "$E2E_WESTON_WINDOW"
}

# A click at a point of weston's output; the pointer is parked again.
e2e_click_at() {
    e2e_mouse_to "$1" "$2"
    xdotool click --repeat "${3:-1}" --delay 80 1
    e2e_park_pointer
}

# The box of what the screen shows beyond the plain desktop.
e2e_windows_box() {
    local shot=$1
    convert "$shot" -fill "rgb($E2E_BACKGROUND)" -colorize 100 "$E2E_TMP/plain.png"
    e2e_changed_box "$E2E_TMP/plain.png" "$shot"
}

# Waits until the screen is still and differs from the reference screenshot; sets NEW_BOX
# ("x y width height" of the difference) and NEW_SHOT.
e2e_wait_for_change() {
    local reference=$1 seconds=$2
    e2e_until "$seconds" e2e_changed_and_still "$reference"
}
e2e_changed_and_still() {
    e2e_screen_still || return 1
    NEW_SHOT=$E2E_SHOTS/change-$((++E2E_CHANGES)).png
    cp "$E2E_TMP/still-2.png" "$NEW_SHOT"
    NEW_BOX=$(e2e_changed_box "$1" "$NEW_SHOT")
    [ -n "$NEW_BOX" ]
}

# The number of dark pixels (text, the cross of a close box) in a rectangle (width height x
# y) of a screenshot.
e2e_dark_pixels_in() {
    local shot=$1 width=$2 height=$3 x=$4 y=$5
    convert "$shot" -crop "${width}x${height}+${x}+${y}" +repage -colorspace gray \
        -threshold 40% -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}

# alt+<letter>, and the item's letter once the menu is on the screen. Each try begins with
# a click at E2E_PARK (the main window's title, once the test knows it): weston does not
# always give the keyboard back to the main window when a dialog closes, and on a busy
# machine a letter now and then opens no menu, so a menu that does not come is asked for
# again, three times at most.
e2e_wayland_menu() {
    local reference try
    for try in 1 2 3; do
        # shellcheck disable=SC2086
        e2e_click_at $E2E_PARK
        e2e_until 30 e2e_screen_still || e2e_fail "the screen does not settle"
        reference=$(e2e_screenshot "before-menu-$1")
        # Alt held a moment around the letter: a busy machine may pass weston the modifier
        # after the letter when both come at once.
        xdotool keydown alt sleep 0.2 key "$1" sleep 0.2 keyup alt
        if e2e_wait_for_change "$reference" 15; then
            reference=$NEW_SHOT
            e2e_key "$2"
            e2e_wait_for_change "$reference" 30 || e2e_fail "the menu stayed after $2"
            return 0
        fi
        echo "e2e: alt+$1 opened no menu on try $try" >&2
    done
    e2e_fail "alt+$1 opened no menu"
}
