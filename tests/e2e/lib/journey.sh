# Steps of the long end-to-end journeys, on top of e2e.sh (source that first): checks that
# note a failure and let the journey go on, dialogs found and clicked by their dialog units,
# texts read back through the clipboard, glyphs of the drawn captions compared.

JOURNEY_FAILURES=()
JOURNEY_STEP=start
JOURNEY_STEP_NUMBER=0
JOURNEY_START=$(date +%s)

# Names the next step; its screenshots carry the step number.
journey_step() {
    JOURNEY_STEP_NUMBER=$((JOURNEY_STEP_NUMBER + 1))
    JOURNEY_STEP=$(printf '%02d-%s' "$JOURNEY_STEP_NUMBER" "$1")
    echo "journey: step $JOURNEY_STEP ($(($(date +%s) - JOURNEY_START)) s)"
}

# A screenshot of the present step: journey_shot <what>; prints the path.
journey_shot() {
    e2e_screenshot "$JOURNEY_STEP-$1"
}

# Records a failed expectation with a screenshot of the moment and goes on, so that one
# fault does not hide the ones further down the journey.
journey_fault() {
    local shot
    shot=$(e2e_screenshot "$JOURNEY_STEP-FAILED-$((${#JOURNEY_FAILURES[@]} + 1))")
    JOURNEY_FAILURES+=("$JOURNEY_STEP: $* (screen: $(basename "$shot"))")
    echo "journey: FAULT at $JOURNEY_STEP: $*" >&2
}

# journey_expect <message> <command...>: the command must succeed.
journey_expect() {
    local message=$1
    shift
    "$@" || journey_fault "$message"
}

# journey_equal <what> <actual> <expected>
journey_equal() {
    [ "$2" = "$3" ] || journey_fault "$1 is '$2', not '$3'"
}

# A failure after which the journey cannot go on: recorded, then the test ends.
journey_abort() {
    journey_fault "$*"
    journey_finish
}

# Ends the journey: the wall time, every fault found, and the exit status. The screenshots
# of a journey with faults are kept in journey-shots/<name> of the build folder.
journey_finish() {
    echo "journey wall time: $(($(date +%s) - JOURNEY_START)) s"
    if [ ${#JOURNEY_FAILURES[@]} -gt 0 ]; then
        local failure kept=$E2E_BUILD_DIR/journey-shots/$JOURNEY_NAME
        rm -rf "$kept"
        mkdir -p "$kept"
        cp "$E2E_SHOTS"/*.png "$kept"/ 2>/dev/null || true
        echo "journey: ${#JOURNEY_FAILURES[@]} fault(s); screenshots in $kept:" >&2
        for failure in "${JOURNEY_FAILURES[@]}"; do echo "  $failure" >&2; done
        exit 1
    fi
    e2e_pass
    exit 0
}

# Processes the journey starts besides the program (a viewer, a clipboard holder); those
# still running are ended by their ids on the way out, before the display goes.
JOURNEY_VIEWER=
JOURNEY_HOLDER=
journey_cleanup() {
    if [ -n "$JOURNEY_VIEWER" ]; then kill "$JOURNEY_VIEWER" 2>/dev/null || true; fi
    if [ -n "$JOURNEY_HOLDER" ]; then kill "$JOURNEY_HOLDER" 2>/dev/null || true; fi
    e2e_cleanup
}
trap journey_cleanup EXIT

# Opens a menu with its Alt mnemonic and chooses an item by its mnemonic, in the main window:
# the item key goes out once the menu is on the screen, and the step goes on once it is gone.
journey_menu() {
    e2e_menu_open "$1" || journey_fault "alt+$1 opened no menu"
    e2e_menu_choose "$2" || journey_fault "the menu stayed after $2"
}

# Keys for the window that has the keyboard.
journey_key() {
    xdotool key --clearmodifiers "$@"
}

journey_type() {
    xdotool type --clearmodifiers --delay 40 "$1"
}

# Waits for a visible window whose whole title matches the pattern (a slow build may take
# its time) and prints its id; empty when none came.
journey_window() {
    e2e_find_window "${2:-30}" "$1" || true
}

# True while no visible window has such a title.
journey_no_window() {
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]
}

# Waits until no visible window has such a title; false when one stays.
journey_window_gone() {
    local i
    for i in $(seq 100); do
        journey_no_window "$1" && return 0
        sleep 0.2
    done
    return 1
}

# Finds a dialog by its title and gives it the keyboard; sets DIALOG, DIALOG_X, DIALOG_Y,
# DIALOG_WIDTH, DIALOG_HEIGHT and the template size in dialog units DIALOG_DU_WIDTH and
# DIALOG_DU_HEIGHT (to click its controls). False when it did not appear.
journey_dialog() {
    local title=$1
    DIALOG_DU_WIDTH=$2 DIALOG_DU_HEIGHT=$3
    DIALOG=$(journey_window "$title")
    [ -n "$DIALOG" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$DIALOG" |
        sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/DIALOG_\1=/p')"
    xdotool windowfocus --sync "$DIALOG" 2>/dev/null || true
}

# The screen point of a dialog-unit point of the present dialog: sets POINT_X, POINT_Y.
journey_du_point() {
    POINT_X=$((DIALOG_X + $1 * DIALOG_WIDTH / DIALOG_DU_WIDTH))
    POINT_Y=$((DIALOG_Y + $2 * DIALOG_HEIGHT / DIALOG_DU_HEIGHT))
}

# Clicks a control of the present dialog at a dialog-unit point inside it.
journey_click_du() {
    journey_du_point "$1" "$2"
    xdotool mousemove --sync "$POINT_X" "$POINT_Y" click 1
}

# Whether the radio button whose template rectangle starts at the dialog-unit point (and is
# so many units high, 15 unless given) is checked on the screenshot: the dot in the middle
# of its circle is dark.
journey_radio_checked() {
    local shot=$1 height=${4:-15} x y level
    journey_du_point "$2" "$3"
    # The circle sits at the left end of the button, about 7 pixels in, at half its height.
    x=$((POINT_X + 7))
    y=$((DIALOG_Y + ($3 * 2 + height) * DIALOG_HEIGHT / (2 * DIALOG_DU_HEIGHT)))
    level=$(e2e_pixel "$shot" "$x" "$y" | cut -d, -f1)
    [ "$level" -lt 128 ]
}

# The number of coloured (not grey) pixels in a dialog-unit rectangle of the present dialog
# on a screenshot: the focus frame of a button is the only colour in these dialogs.
journey_focus_pixels() {
    local shot=$1 x y width height
    journey_du_point "$2" "$3"
    x=$POINT_X y=$POINT_Y
    journey_du_point $(($2 + $4)) $(($3 + $5))
    width=$((POINT_X - x)) height=$((POINT_Y - y))
    convert "$shot" -crop "${width}x${height}+${x}+${y}" +repage -colorspace HSL -channel G \
        -separate -threshold 25% -format '%[fx:int(mean*w*h+0.5)]' info:
}

# What the clipboard holds as text (empty if it holds none).
journey_clipboard_text() {
    timeout 5 xclip -selection clipboard -o 2>/dev/null || true
}

# Empties a selection (clipboard or primary) before something is copied into it, so that an
# old text cannot pass for a new one: a holder offers an empty text until the program takes
# the selection over, and is ended by journey_release.
journey_empty_selection() {
    xclip -quiet -selection "$1" -i /dev/null >/dev/null 2>&1 &
    JOURNEY_HOLDER=$!
    sleep 0.2
}
journey_release() {
    kill "$JOURNEY_HOLDER" 2>/dev/null || true
    wait "$JOURNEY_HOLDER" 2>/dev/null || true
    JOURNEY_HOLDER=
}

# Waits (at most 10 s) until the program has taken the emptied selection over: the holder
# then ends by itself.
journey_selection_taken() {
    local i
    for i in $(seq 50); do
        kill -0 "$JOURNEY_HOLDER" 2>/dev/null || return 0
        sleep 0.2
    done
    return 1
}

# The text of the focused edit field of a dialog, copied out as a user would (select all,
# copy); the field's text is not changed by it. Empty when nothing was copied.
journey_field_text() {
    journey_empty_selection clipboard
    xdotool key --clearmodifiers ctrl+a ctrl+c
    journey_selection_taken && journey_clipboard_text
    journey_release
}

# The text of a message box, line by line, as a person copies it: each line of the text is
# selected with a triple click and read from the selection. Lines are found on a screenshot
# as the rows with dark text right of the icon and above the buttons.
journey_message_text() {
    local box=$1 shot=$E2E_TMP/message.png x y width height rows line text
    eval "$(xdotool getwindowgeometry --shell "$box" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/BOX_\1=/p')"
    import -window root "$shot"
    # The icon takes the left 50 pixels, the buttons the bottom 40.
    x=$((BOX_X + 50)) y=$BOX_Y width=$((BOX_WIDTH - 55)) height=$((BOX_HEIGHT - 40))
    rows=$(convert "$shot" -crop "${width}x${height}+${x}+${y}" +repage -colorspace Gray \
        -threshold 40% -compress none pbm:- | awk '
        NR == 1 { next }
        NR == 2 { w = $1; next }
        { for (i = 1; i <= NF; i++) { ink[row] += $i; if (++col == w) { col = 0; row++ } } }
        END {
            start = -1
            for (r = 0; r <= row; r++) {
                if (ink[r] > 0 && start < 0) start = r
                if (ink[r] == 0 && start >= 0) { print int((start + r) / 2); start = -1 }
            }
            if (start >= 0) print int((start + row) / 2)
        }')
    for line in $rows; do
        journey_empty_selection primary
        xdotool mousemove --sync $((x + width / 2)) $((y + line)) click --repeat 3 --delay 80 1
        text=
        journey_selection_taken && text=$(timeout 5 xclip -selection primary -o 2>/dev/null || true)
        journey_release
        # A band of ink that selects no text (a focus frame, a half-drawn box on a busy
        # machine) is no line of the message.
        [ -z "$text" ] || printf '%s\n' "$text"
    done
}

# The glyphs of one line of text drawn in a colour, in a rectangle (width height x y) of a
# screenshot, from left to right: one line per glyph, its columns of ink as 0s and 1s.
# Glyphs that touch come out as one; the gaps between words are dropped.
journey_glyphs() {
    local shot=$1 width=$2 height=$3 x=$4 y=$5 colour=$6
    convert "$shot" -crop "${width}x${height}+${x}+${y}" +repage -fill white +opaque "$colour" \
        -fill black -opaque "$colour" -compress none pbm:- | awk '
        NR == 1 { next }
        NR == 2 { w = $1; h = $2; next }
        { for (i = 1; i <= NF; i++) { bit[row, col] = $i; if (++col == w) { col = 0; row++ } } }
        END {
            glyph = ""
            for (c = 0; c < w; c++) {
                column = ""; any = 0
                for (r = 0; r < h; r++) { column = column bit[r, c]; if (bit[r, c]) any = 1 }
                if (any) glyph = glyph column ","
                else if (glyph != "") { print glyph; glyph = "" }
            }
            if (glyph != "") print glyph
        }'
}

# Pixels of one colour (as "rgb(r,g,b)") in a rectangle (width height x y) of a screenshot.
journey_colour_count() {
    local shot=$1 width=$2 height=$3 x=$4 y=$5 colour=$6
    convert "$shot" -crop "${width}x${height}+${x}+${y}" +repage -fill black +opaque "$colour" \
        -fill white -opaque "$colour" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The plot's pixel layout on the screen, from the client area found by e2e_client_area:
# PLOT_LEFT, PLOT_RIGHT, PLOT_TOP, PLOT_BOTTOM (screen coordinates), from the fractions of
# the client size the program lays its plot out with.
journey_plot_geometry() {
    PLOT_LEFT=$((CLIENT_X + CLIENT_WIDTH * 10 / 100))
    PLOT_RIGHT=$((CLIENT_X + CLIENT_WIDTH * 90 / 100))
    PLOT_TOP=$((CLIENT_Y + CLIENT_HEIGHT * 166 / 1000))
    PLOT_BOTTOM=$((CLIENT_Y + CLIENT_HEIGHT * 70 / 100))
}

# A field of a little-endian binary file: journey_file_field <file> <offset> <bytes>.
journey_file_field() {
    od -An -t "u$3" -j "$2" -N "$3" "$1" | tr -d ' '
}

# Waits for a file to exist with a size that has stopped growing; false after 30 s.
journey_file_written() {
    local file=$1 i size previous=-1
    for i in $(seq 150); do
        if [ -s "$file" ]; then
            size=$(stat -c %s "$file")
            [ "$size" = "$previous" ] && return 0
            previous=$size
        fi
        sleep 0.2
    done
    return 1
}

# Pairs the characters of a known text (its blanks left out) with the glyphs it was drawn
# with, one "character<TAB>glyph" line each, so that later lines in the same font can be read
# back; false when the text and the glyphs do not pair up one to one.
journey_learn_glyphs() {
    local text=$1 glyphs=$2
    text=${text// /}
    [ "${#text}" = "$(wc -l <"$glyphs")" ] || return 1
    awk -v text="$text" '{ printf "%s\t%s\n", substr(text, NR, 1), $0 }' "$glyphs"
}

# Reads glyphs back into characters with what journey_learn_glyphs paired up: a glyph never
# seen comes out as "?".
journey_read_glyphs() {
    local font=$1 glyphs=$2
    awk -F '\t' 'NR == FNR { known[$2] = $1; next }
        { printf "%s", ($0 in known) ? known[$0] : "?" } END { print "" }' "$font" "$glyphs"
}

# Waits (at most 30 s) for the program to end and notes a fault unless its status is the
# expected one.
journey_exit_status() {
    local expected=$1 status=0 i state=
    for i in $(seq 150); do
        state=$(ps -o stat= -p "$E2E_PROGRAM_PID" || true)
        if [ -z "$state" ] || [ "${state:0:1}" = Z ]; then break; fi
        sleep 0.2
    done
    if [ -n "$state" ] && [ "${state:0:1}" != Z ]; then
        journey_fault "the program is still running"
        e2e_stop_program
        return
    fi
    wait "$E2E_PROGRAM_PID" || status=$?
    E2E_PROGRAM_PID=
    journey_equal "the exit status" "$status" "$expected"
}

# The start-up picture: yellow at the centre of the client area and nowhere else. Leaves
# the screenshot in $shot and the client and plot geometry set for the later steps.
journey_check_splash() {
    shot=$(journey_shot start)
    e2e_client_area "$shot"
    journey_plot_geometry
    local splash_x=$((CLIENT_X + CLIENT_WIDTH / 2 - 126)) splash_y=$((CLIENT_Y + CLIENT_HEIGHT / 2 - 93))
    local in_splash in_client
    in_splash=$(journey_colour_count "$shot" 253 187 $splash_x $splash_y "$YELLOW")
    in_client=$(journey_colour_count "$shot" "$CLIENT_WIDTH" "$CLIENT_HEIGHT" "$CLIENT_X" "$CLIENT_Y" "$YELLOW")
    [ "$in_splash" -ge $((253 * 187 / 3)) ] ||
        journey_fault "only $in_splash yellow pixels in the start-up picture at the centre"
    journey_equal "the yellow outside the centred picture" $((in_client - in_splash)) 0
}
