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
E2E_WINDOW_PID=
E2E_PASSED=0
# Servers a test starts besides the X server (a compositor, a print system), ended last
# but before it.
E2E_SERVER_PIDS=()

e2e_cleanup() {
    if [ -n "$E2E_PROGRAM_PID" ]; then kill "$E2E_PROGRAM_PID" 2>/dev/null || true; fi
    local server
    for server in "${E2E_SERVER_PIDS[@]}"; do
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    done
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
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_SIZE:-1280x1024}x24" -nolisten tcp 3>"$fd_file" 2>"$E2E_TMP/xvfb.log" &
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
# main window and its start-up picture.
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
    E2E_WINDOW=$(e2e_find_window 30 '^Contrast Transfer Function$') || e2e_fail "the main window of $name did not appear"
    # With no window manager the window only gets the keyboard when it is given it.
    # The process that owns the window, which a launcher may have started as its child.
    E2E_WINDOW_PID=$(xdotool getwindowpid "$E2E_WINDOW")
    xdotool windowfocus --sync "$E2E_WINDOW"
    e2e_until 30 e2e_splash_shown || e2e_fail "$name drew no start-up picture"
}

# The yellow of the start-up picture left of the main window's centre.
e2e_splash_shown() {
    local shot=$E2E_TMP/starting.png
    import -window root "$shot"
    e2e_window_geometry
    e2e_pixel_is "$shot" $((WINDOW_X + WINDOW_WIDTH / 2 - 114)) $((WINDOW_Y + WINDOW_HEIGHT / 2)) \
        "255,255,0"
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

# Keys, clicks and pointer moves reach the program in the order they are sent, so none of
# them waits by itself: the step that looks for what they bring about waits for it.
e2e_key() {
    xdotool key --clearmodifiers "$@"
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

# e2e_until <seconds> <check...>: runs the check (a command and its arguments) until it
# succeeds, for at most the given seconds, so that a slow repaint under load is waited for
# rather than failed; false when it never succeeded.
e2e_until() {
    local end=$(($(date +%s) + $1))
    shift
    while true; do
        "$@" && return 0
        [ "$(date +%s)" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# The ids of the program's visible windows (its menus and dialogs among them), sorted.
e2e_program_windows() {
    xdotool search --onlyvisible --pid "$E2E_WINDOW_PID" 2>/dev/null | sort || true
}

# alt+<letter> in the main window; true once the menu is on the screen. The menu's window is
# kept in E2E_MENU.
e2e_menu_open() {
    local before
    xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
    before=$(e2e_program_windows)
    xdotool key --clearmodifiers "alt+$1"
    e2e_until 10 e2e_new_window "$before"
}
e2e_new_window() {
    E2E_MENU=$(comm -13 <(echo "$1") <(e2e_program_windows) | head -n1)
    [ -n "$E2E_MENU" ]
}

# The mnemonic of an item of the open menu; true once the menu has gone.
e2e_menu_choose() {
    xdotool key --clearmodifiers "$1"
    e2e_until 10 e2e_menu_gone
}
e2e_menu_gone() {
    ! e2e_program_windows | grep -x "$E2E_MENU" >/dev/null
}

# A menu and one of its items, by their mnemonics.
e2e_menu() {
    e2e_menu_open "$1" || e2e_fail "alt+$1 opened no menu"
    e2e_menu_choose "$2" || e2e_fail "the menu stayed after $2"
}

# Waits for a dialog titled like the pattern and gives it the keyboard.
e2e_focus_dialog() {
    local dialog
    dialog=$(e2e_wait_for_window "$1")
    [ -n "$dialog" ] || e2e_fail "no window titled like $1 appeared"
    xdotool windowfocus --sync "$dialog"
}

# The number of pure red pixels in a rectangle (width height x y) of a screenshot.
e2e_red_pixels_in() {
    local shot=$1 width=$2 height=$3 x=$4 y=$5
    convert "$shot" -crop "${width}x${height}+${x}+${y}" +repage -fill black +opaque 'rgb(255,0,0)' \
        -fill white -opaque 'rgb(255,0,0)' -format '%[fx:int(mean*w*h+0.5)]' info:
}

# True when two screenshots a moment apart are the same: the program has finished drawing.
e2e_screen_still() {
    import -window root "$E2E_TMP/still-1.png"
    sleep 0.1
    import -window root "$E2E_TMP/still-2.png"
    [ "$(e2e_difference "$E2E_TMP/still-1.png" "$E2E_TMP/still-2.png")" = 0 ]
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
}

e2e_click() {
    xdotool click 1
}

# Waits up to so many seconds for a visible window whose title matches the pattern and
# prints its id; false when none came. The search is repeated rather than left to wait on
# its own: a window that closes while it is being looked at makes one search give up at once.
e2e_find_window() {
    local end=$(($(date +%s) + $1)) found
    while true; do
        found=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n1) || true
        [ -n "$found" ] && echo "$found" && return 0
        [ "$(date +%s)" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# Waits for a visible window whose title matches the pattern; prints its id.
e2e_wait_for_window() {
    e2e_find_window 15 "$1" || e2e_fail "no window titled like $1 appeared"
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
