# Shared steps of the end-to-end tests: a private X server without a window manager, the
# program in a scratch folder, keys and clicks, screenshots and pixel checks.
# Source it with the build folder as $1; it cleans up on exit.

set -euo pipefail

E2E_BUILD_DIR=$(cd "$1" && pwd)
E2E_TMP=$(mktemp -d /tmp/orvalis-e2e-XXXXXX)
E2E_SHOTS=$E2E_TMP/shots
E2E_WORK=$E2E_TMP/work
mkdir -p "$E2E_SHOTS" "$E2E_WORK"
E2E_XVFB_PID=
E2E_PROGRAM_PID=
E2E_WINDOW=
E2E_PASSED=0

e2e_cleanup() {
    if [ -n "$E2E_PROGRAM_PID" ]; then kill "$E2E_PROGRAM_PID" 2>/dev/null || true; fi
    if [ -n "$E2E_XVFB_PID" ]; then kill "$E2E_XVFB_PID" 2>/dev/null || true; fi
    if [ "$E2E_PASSED" = 1 ]; then
        rm -rf "$E2E_TMP"
    else
        echo "e2e: failed; screenshots and program output are in $E2E_TMP" >&2
    fi
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "e2e: $*" >&2
    exit 1
}

# Starts Xvfb on a free display (it picks the number itself) and points DISPLAY at it.
e2e_start_display() {
    local fd_file=$E2E_TMP/display
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" 2>"$E2E_TMP/xvfb.log" &
    E2E_XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$fd_file" ] && break
        sleep 0.1
    done
    [ -s "$fd_file" ] || e2e_fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$fd_file")"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# Starts the built program (orvalis or quenmar) in a scratch folder holding the shipped
# catalogue, through the launcher command given after the name if any, and waits for its
# main window.
e2e_start_program() {
    cp "$E2E_BUILD_DIR/data.ctf" "$E2E_WORK/"
    e2e_start_program_in "$E2E_WORK" "$E2E_BUILD_DIR/$1" "${@:2}"
}

# The same with the program's path and the folder to start it in given.
e2e_start_program_in() {
    local folder=$1 program=$2 name
    shift 2
    name=$(basename "$program")
    (cd "$folder" && exec "$@" "$program") >"$E2E_TMP/$name.log" 2>&1 &
    E2E_PROGRAM_PID=$!
    E2E_WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name '^Contrast Transfer Function$' |
        head -n1) || e2e_fail "the main window of $name did not appear"
    # With no window manager the window only gets the keyboard when it is given it.
    xdotool windowfocus --sync "$E2E_WINDOW"
    e2e_settle
}

# PATH without the folders that hold the named program, so that only the program's own
# lookup can find it there.
e2e_path_without() {
    local folders folder path=
    IFS=: read -r -a folders <<<"$PATH"
    for folder in "${folders[@]}"; do
        [ -n "$folder" ] && [ ! -e "$folder/$1" ] && [ ! -e "$folder/$1.exe" ] &&
            path=${path:+$path:}$folder
    done
    echo "$path"
}

# Lets the program handle what it was sent and repaint.
e2e_settle() { sleep "${1:-0.5}"; }

# Geometry of the main window on the screen: WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT.
e2e_window_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" |
        sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/WINDOW_\1=/p')"
}

# The client area on the screen, found on a screenshot as what lies below the menu bar:
# CLIENT_X, CLIENT_Y, CLIENT_WIDTH, CLIENT_HEIGHT. The column in the middle of the window
# crosses the menu bar where it has no titles and, below it, the icon bar's white end.
e2e_client_area() {
    local shot=$1 column
    e2e_window_geometry
    column=$((WINDOW_X + WINDOW_WIDTH / 2))
    CLIENT_X=$WINDOW_X
    CLIENT_Y=$WINDOW_Y
    while [ "$(e2e_pixel "$shot" "$column" "$CLIENT_Y")" != "255,255,255" ]; do
        CLIENT_Y=$((CLIENT_Y + 1))
        [ $((CLIENT_Y - WINDOW_Y)) -lt 60 ] || e2e_fail "no client area under the menu bar"
    done
    CLIENT_WIDTH=$WINDOW_WIDTH
    CLIENT_HEIGHT=$((WINDOW_Y + WINDOW_HEIGHT - CLIENT_Y))
}

e2e_key() {
    xdotool key --clearmodifiers "$@"
    e2e_settle
}

# Screenshot of the whole screen into $E2E_SHOTS/<name>.png; prints the path.
e2e_screenshot() {
    local shot=$E2E_SHOTS/$1.png
    import -window root "$shot"
    echo "$shot"
}

# The colour of one pixel of a screenshot as "r,g,b" (0-255).
e2e_pixel() {
    local shot=$1 x=$2 y=$3
    convert "$shot" -format \
        "%[fx:int(255*p{$x,$y}.r+0.5)],%[fx:int(255*p{$x,$y}.g+0.5)],%[fx:int(255*p{$x,$y}.b+0.5)]" \
        info:
}

e2e_pixel_is() {
    [ "$(e2e_pixel "$1" "$2" "$3")" = "$4" ]
}

# Runs the check (a command and its arguments) until it succeeds, for up to 5 s, so that a
# slow repaint under load is waited for rather than failed.
e2e_eventually() {
    local i
    for i in $(seq 20); do
        "$@" && return 0
        sleep 0.25
    done
    return 1
}

# The number of pixels in which two screenshots differ.
e2e_difference() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

# The number of different colours in a rectangle (width height x y) of a screenshot.
e2e_colours_in() {
    local shot=$1 width=$2 height=$3 x=$4 y=$5
    convert "$shot" -crop "${width}x${height}+${x}+${y}" +repage -unique-colors -format '%w' info:
}

e2e_mouse_to() {
    xdotool mousemove --sync "$1" "$2"
    e2e_settle
}

e2e_click() {
    xdotool click 1
    e2e_settle
}

# Waits for a visible window whose title matches the pattern; prints its id.
e2e_wait_for_window() {
    timeout 15 xdotool search --sync --onlyvisible --name "$1" | head -n1 ||
        e2e_fail "no window titled like $1 appeared"
}

# Ends the program (it may be inside a modal dialog) before the next one starts.
e2e_stop_program() {
    kill "$E2E_PROGRAM_PID" 2>/dev/null || true
    wait "$E2E_PROGRAM_PID" 2>/dev/null || true
    E2E_PROGRAM_PID=
}

# Waits (at most 10 s) for the program to end and checks its exit status.
e2e_expect_exit_status() {
    local expected=$1 status=0 i state
    for i in $(seq 100); do
        state=$(ps -o stat= -p "$E2E_PROGRAM_PID" || true)
        [ -z "$state" ] || [ "${state:0:1}" = Z ] && break
        sleep 0.1
    done
    [ -z "$state" ] || [ "${state:0:1}" = Z ] || e2e_fail "the program is still running"
    wait "$E2E_PROGRAM_PID" || status=$?
    E2E_PROGRAM_PID=
    [ "$status" = "$expected" ] || e2e_fail "the program ended with status $status, not $expected"
}

e2e_pass() {
    E2E_PASSED=1
    echo "e2e: passed"
}
