# A microscopist's session with orvalis from start to exit, by keyboard and mouse only:
# display settings, a Scherzer-focus graph with a refused entry on the way, markers and a
# zoom, a compared curve, a new catalogue model used for a defocus graph, and the graph
# saved, viewed, printed and copied. Each step is checked on the screen or in a file; a
# fault is noted with its screenshot and the journey goes on where it can.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/journey.sh"
JOURNEY_NAME=orvalis

command -v xclip >/dev/null || e2e_fail "xclip is needed to read texts and pictures back"

RED='rgb(255,0,0)' BLUE='rgb(0,0,255)' DARK_RED='rgb(65,0,0)' DARK_BLUE='rgb(0,0,65)'
YELLOW='rgb(255,255,0)' OLIVE='rgb(128,128,0)' GREEN='rgb(0,128,0)'
MODEL='Journey 300kV'
MODEL_VALUES=(300 0.15 0.9 1.3 0.0000005 0.000001 0.5)

# Pixels of a colour inside the plot frame.
plot_count() {
    journey_colour_count "$1" $((PLOT_RIGHT - PLOT_LEFT - 1)) $((PLOT_BOTTOM - PLOT_TOP - 1)) \
        $((PLOT_LEFT + 1)) $((PLOT_TOP + 1)) "$2"
}

# The glyphs of one of the red caption rows of a graph (title, line1 or line2), each a band
# of 15 pixel rows at its place above or below the plot.
caption_glyphs() {
    local shot=$1 row=$2 colour=${3:-$RED} y
    case $row in
    title) y=$((PLOT_TOP - 18)) ;;
    line1) y=$((PLOT_BOTTOM + 40)) ;;
    line2) y=$((PLOT_BOTTOM + 55)) ;;
    esac
    journey_glyphs "$shot" $((PLOT_RIGHT - PLOT_LEFT)) 15 "$PLOT_LEFT" "$y" "$colour"
}

# The n-th glyph of a list, counted from 1; negative counts from the end (-1 the last).
glyph_at() {
    local file=$1 n=$2 count
    count=$(wc -l <"$file")
    [ "$n" -lt 0 ] && n=$((count + n + 1))
    sed -n "${n}p" "$file"
}

# The graph has been drawn once the plot holds red curve pixels.
graph_drawn() {
    local shot
    shot=$(journey_shot drawing)
    [ "$(plot_count "$shot" "$RED")" -ge 300 ]
}

# A dialog's radio buttons, by the dialog-unit corner of each: expect_radios <screenshot
# name>, then the name, corner and expected state ("on" or "off") of each button. The screen
# is looked at again for a while until it agrees (a slow build may lag behind its clicks),
# then every button that still disagrees is a fault.
radio_mismatches() {
    local shot=$1 what state x y
    shift
    while [ $# -gt 0 ]; do
        what=$1 x=$2 y=$3 state=$4
        shift 4
        if journey_radio_checked "$shot" "$x" "$y"; then
            [ "$state" = on ] || echo "$what is checked"
        else
            [ "$state" = off ] || echo "$what is not checked"
        fi
    done
}
radios_agree() {
    radio_shot=$(journey_shot "$1")
    shift
    mismatches=$(radio_mismatches "$radio_shot" "$@")
    [ -z "$mismatches" ]
}
expect_radios() {
    local mismatch
    e2e_until 10 radios_agree "$@" && return 0
    while read -r mismatch; do journey_fault "$mismatch"; done <<<"$mismatches"
}

e2e_start_display
e2e_start_program orvalis

journey_step splash
journey_check_splash

journey_step display-mode
journey_menu c m
journey_dialog '^Display Mode$' 130 205 || journey_abort "CTF > Display Mode opened no dialog"
expect_radios opened Phase 16 18 on Amplitude 65 18 off Square 16 53 off Linear 65 53 on \
    "Scherzer Yes" 16 88 off "Scherzer No" 65 88 on "Compare Yes" 16 123 off \
    "Compare No" 65 123 on "Dark Gray" 16 158 off "Light Gray" 65 158 on
# The dialog opens with the keyboard on Phase; the arrow picks the other button of the pair.
journey_key Right
expect_radios amplitude Phase 16 18 off Amplitude 65 18 on
# Tab leaves the pair for the next one, as in any dialog.
journey_key Tab
focus_moved() {
    shot=$(journey_shot tab)
    first_pair=$(journey_focus_pixels "$shot" 12 5 106 30)
    second_pair=$(journey_focus_pixels "$shot" 12 40 106 30)
    [ "$second_pair" -gt 0 ]
}
e2e_until 10 focus_moved && [ "$first_pair" -eq 0 ] ||
    journey_fault "Tab from Amplitude left the focus frame in the Phase/Amplitude pair" \
        "($first_pair coloured pixels there, $second_pair in the Square/Linear pair)"
journey_click_du 28 60
expect_radios square Phase 16 18 off Amplitude 65 18 on Square 16 53 on Linear 65 53 off
journey_key Return
journey_window_gone '^Display Mode$' || journey_abort "Enter did not close Display Mode"

journey_menu c m
journey_dialog '^Display Mode$' 130 205 || journey_abort "Display Mode did not open again"
expect_radios reopened Amplitude 65 18 on Square 16 53 on
journey_click_du 28 25
journey_click_du 77 60
journey_click_du 28 95
expect_radios scherzer Phase 16 18 on Amplitude 65 18 off Square 16 53 off Linear 65 53 on \
    "Scherzer Yes" 16 88 on "Scherzer No" 65 88 off
journey_key Return
journey_window_gone '^Display Mode$' || journey_abort "Enter did not close Display Mode"

journey_step refused-eo
journey_menu c g
journey_dialog '^CTF\(G\^-1\)$' 230 195 || journey_abort "CTF > CTF(G^-1) opened no dialog"
journey_equal "Eo at the opening" "$(journey_field_text)" 200.0
journey_key Tab Tab Tab Tab Tab Tab Tab
journey_equal "the Scherzer indicator" "$(journey_field_text)" SF
journey_key Tab
journey_equal "the Scherzer defocus for Eo 200.0 and Cs 1.2" "$(journey_field_text)" 65.8212
# Clearing Eo makes it read 0, which the field refuses at once.
journey_click_du 185 15
journey_key ctrl+a BackSpace
warning=$(journey_window '^WARNING$')
[ -n "$warning" ] || journey_abort "clearing Eo brought no WARNING box"
journey_shot warning >/dev/null
journey_expect "the CTF(G^-1) dialog stayed open behind the warning" journey_no_window '^CTF\(G'
journey_equal "the warning" "$(journey_message_text "$warning" | tr '\n' '|')" \
    "Input a proper value!|        (1<=Eo<=3500)|"
xdotool windowfocus --sync "$warning" 2>/dev/null || true
journey_key Return
journey_window_gone '^WARNING$' || journey_abort "Enter did not close the warning"
journey_dialog '^CTF\(G\^-1\)$' 230 195 || journey_abort "the dialog did not open again"
journey_shot again >/dev/null
journey_equal "Eo after the refusal" "$(journey_field_text)" 200.0

journey_step scherzer-graph
journey_key ctrl+a
journey_type 300
journey_key Tab Tab Tab Tab Tab Tab Tab Tab
journey_equal "the Scherzer defocus for Eo 300 and Cs 1.2" "$(journey_field_text)" 58.318486
journey_key Return
journey_window_gone '^CTF\(G' || journey_abort "Enter did not accept CTF(G^-1)"
e2e_until 20 graph_drawn || journey_abort "no red curve in the plot after CTF(G^-1)"
e2e_until 10 e2e_screen_still || journey_fault "the graph did not come to rest"
graph=$(journey_shot graph)
[ "$(plot_count "$graph" "$BLUE")" -ge 300 ] || journey_fault "no blue envelope in the plot"
journey_equal "the yellow of the start-up picture left" \
    "$(journey_colour_count "$graph" "$CLIENT_WIDTH" "$CLIENT_HEIGHT" "$CLIENT_X" "$CLIENT_Y" "$YELLOW")" 0
caption_glyphs "$graph" title >"$E2E_TMP/g-title"
caption_glyphs "$graph" line1 >"$E2E_TMP/g-line1"
caption_glyphs "$graph" line2 >"$E2E_TMP/g-line2"
# Line 1 teaches the caption font, so that later captions can be read back.
journey_learn_glyphs "Eo(kV)=300; Alpha(mrad)=0.2; Cs(mm)=1.2; Cc(mm)=1.5" "$E2E_TMP/g-line1" \
    >"$E2E_TMP/font" ||
    journey_fault "caption line 1 has $(wc -l <"$E2E_TMP/g-line1") glyphs, not those of" \
        "'Eo(kV)=300; Alpha(mrad)=0.2; Cs(mm)=1.2; Cc(mm)=1.5'"
# Line 2 ends with "(nm)=58.3184(SF)": its last four glyphs are the brackets of "(nm)" round
# the S of "Specimen" and the F of "CTF" in the title.
[ "$(glyph_at "$E2E_TMP/g-line2" -4)" = "$(glyph_at "$E2E_TMP/g-line2" -16)" ] &&
    [ "$(glyph_at "$E2E_TMP/g-line2" -1)" = "$(glyph_at "$E2E_TMP/g-line2" -13)" ] &&
    [ "$(glyph_at "$E2E_TMP/g-line2" -3)" = "$(glyph_at "$E2E_TMP/g-title" 11)" ] &&
    [ "$(glyph_at "$E2E_TMP/g-line2" -2)" = "$(glyph_at "$E2E_TMP/g-title" 8)" ] ||
    journey_fault "caption line 2 does not end with (SF)"

journey_step markers
left_x=$((PLOT_LEFT + (PLOT_RIGHT - PLOT_LEFT) * 30 / 100))
right_x=$((PLOT_LEFT + (PLOT_RIGHT - PLOT_LEFT) * 60 / 100))
middle_y=$(((PLOT_TOP + PLOT_BOTTOM) / 2))
marker_length=$((PLOT_BOTTOM - PLOT_TOP - 6))
marker_lines() {
    marked=$(journey_shot marked)
    left_line=$(journey_colour_count "$marked" 1 $((PLOT_BOTTOM - PLOT_TOP)) $left_x $PLOT_TOP "$OLIVE")
    right_line=$(journey_colour_count "$marked" 1 $((PLOT_BOTTOM - PLOT_TOP)) $right_x $PLOT_TOP "$GREEN")
}
left_marker_drawn() {
    marker_lines
    [ "$left_line" -ge $((marker_length * 9 / 10)) ]
}
markers_drawn() {
    left_marker_drawn && [ "$right_line" -ge $((marker_length * 9 / 10)) ]
}
xdotool mousemove --sync $left_x $middle_y click 1
e2e_until 10 left_marker_drawn || journey_fault "the left click drew no olive marker line"
xdotool mousemove --sync $right_x $middle_y click 3
e2e_until 10 markers_drawn ||
    journey_fault "the marker lines have $left_line olive (left) and $right_line green (right)" \
        "pixels of $marker_length"

journey_step zoom
# The row of horizontal-axis labels under the plot.
labels() {
    convert "$1" -crop "${CLIENT_WIDTH}x30+${CLIENT_X}+$((PLOT_BOTTOM + 8))" +repage "$2"
}
labels "$marked" "$E2E_TMP/labels-before.png"
labels_changed() {
    local shot
    shot=$(journey_shot zooming)
    labels "$shot" "$E2E_TMP/labels-now.png"
    [ "$(e2e_difference "$E2E_TMP/labels-before.png" "$E2E_TMP/labels-now.png")" -gt 50 ]
}
journey_menu z h
e2e_until 20 labels_changed || journey_fault "Zoom > Horizontal did not change the axis labels"
e2e_until 10 e2e_screen_still || journey_fault "the graph did not come to rest"
zoomed=$(journey_shot zoomed)
[ "$(plot_count "$zoomed" "$RED")" -ge 300 ] || journey_fault "no red curve after the zoom"
journey_equal "the left marker pixels after the zoom" \
    "$(journey_colour_count "$zoomed" 1 $((PLOT_BOTTOM - PLOT_TOP)) $left_x $PLOT_TOP "$OLIVE")" 0
journey_equal "the right marker pixels after the zoom" \
    "$(journey_colour_count "$zoomed" 1 $((PLOT_BOTTOM - PLOT_TOP)) $right_x $PLOT_TOP "$GREEN")" 0
# The zoomed graph keeps the caption of the graph it came from.
caption_glyphs "$zoomed" line2 >"$E2E_TMP/z-line2"
journey_expect "the caption's second line changed with the zoom" \
    cmp -s "$E2E_TMP/g-line2" "$E2E_TMP/z-line2"

journey_step compare
journey_menu c m
journey_dialog '^Display Mode$' 130 205 || journey_abort "Display Mode did not open"
journey_click_du 28 130
expect_radios compare-yes "Compare Yes" 16 123 on "Compare No" 65 123 off "Scherzer Yes" 16 88 on
journey_key Return
journey_window_gone '^Display Mode$' || journey_abort "Enter did not close Display Mode"
red_before=$(plot_count "$zoomed" "$RED")
journey_menu c g
journey_dialog '^CTF\(G\^-1\)$' 230 195 || journey_abort "CTF(G^-1) did not open for the compare"
journey_equal "Eo kept from the accepted dialog" "$(journey_field_text)" 300
# Another Cs, so that the compared curve has a course of its own.
journey_key Tab Tab ctrl+a
journey_type 2
journey_key Return
journey_window_gone '^CTF\(G' || journey_abort "Enter did not accept the compared CTF(G^-1)"
overlaid() {
    local shot
    shot=$(journey_shot overlaying)
    [ "$(plot_count "$shot" "$DARK_RED")" -ge 100 ]
}
e2e_until 20 overlaid || journey_fault "no dark red compared curve appeared"
e2e_until 10 e2e_screen_still || journey_fault "the graph did not come to rest"
compared=$(journey_shot compared)
red_after=$(plot_count "$compared" "$RED")
[ "$red_after" -ge $((red_before / 2)) ] ||
    journey_fault "the first curve lost its red: $red_after pixels of $red_before"
[ "$(plot_count "$compared" "$DARK_BLUE")" -ge 100 ] || journey_fault "no dark blue compared envelope"
dark_caption=$(journey_colour_count "$compared" $((PLOT_RIGHT - PLOT_LEFT)) 31 $PLOT_LEFT \
    $((PLOT_BOTTOM + 70)) "$DARK_RED")
[ "$dark_caption" -ge 300 ] || journey_fault "the compared caption below the plot is missing"
caption_glyphs "$compared" line2 >"$E2E_TMP/c-line2"
journey_expect "the first graph's caption changed under the compared one" \
    cmp -s "$E2E_TMP/g-line2" "$E2E_TMP/c-line2"

journey_step new-model
cp "$E2E_WORK/data.ctf" "$E2E_TMP/data.ctf.shipped"
journey_menu c e
journey_dialog '^Electron Microscopes$' 210 60 || journey_abort "CTF > EM Models opened no dialog"
journey_equal "the model field at the opening" "$(journey_field_text)" "FE-TEM/side+-15"
journey_key Return
journey_dialog '^EM Model and its Parameters$' 230 195 ||
    journey_abort "Enter (Parameters) opened no parameter dialog"
journey_expect "the model list stayed open under its parameter dialog" \
    journey_no_window '^Electron Microscopes$'
journey_equal "the name field" "$(journey_field_text)" "FE-TEM/side+-15"
journey_key ctrl+a
journey_type "$MODEL"
for value in "${MODEL_VALUES[@]}"; do
    journey_key Tab ctrl+a
    journey_type "$value"
done
# Modify/Add (on already) is chosen once more, then Change.
journey_click_du 35 166
# The click moves the keyboard to the button, whose focus frame shows it has been handled.
modify_add_focused() {
    shot=$(journey_shot typed)
    [ "$(journey_focus_pixels "$shot" 25 160 55 12)" -gt 0 ]
}
e2e_until 10 modify_add_focused || journey_fault "the click on Modify/Add did not reach it"
journey_radio_checked "$shot" 25 160 12 || journey_fault "Modify/Add is not checked"
journey_radio_checked "$shot" 83 160 12 && journey_fault "Delete is checked"
journey_key Return
confirmation=$(journey_window '^Confirmation$')
[ -n "$confirmation" ] || journey_abort "Change asked for no confirmation"
journey_equal "the confirmation" "$(journey_message_text "$confirmation" | tr '\n' '|')" \
    "Modify/Add OK?|"
xdotool windowfocus --sync "$confirmation" 2>/dev/null || true
journey_key Return
journey_window_gone '^Confirmation$' || journey_abort "Enter did not answer the confirmation"
journey_window_gone '^EM Model' || journey_abort "the parameter dialog stayed"
{
    printf '[%s]\n' "$MODEL"
    labels_of=("Eo(kV)" "Alpha(mrad)" "Cs(mm)" "Cc(mm)" "dI/I" "dV/V" "dE(eV)")
    for i in "${!MODEL_VALUES[@]}"; do printf ' %s=%s;\n' "${labels_of[$i]}" "${MODEL_VALUES[$i]}"; done
    printf '\n'
} >"$E2E_TMP/entry"
cp "$E2E_WORK/data.ctf" "$E2E_TMP/data.ctf.changed"
entry_line=$(grep -n -F -x "[$MODEL]" "$E2E_WORK/data.ctf" | cut -d: -f1 || true)
if [ -z "$entry_line" ]; then
    journey_fault "data.ctf holds no entry [$MODEL]"
else
    sed -n "${entry_line},$((entry_line + 8))p" "$E2E_WORK/data.ctf" >"$E2E_TMP/entry-found"
    journey_expect "the new entry in data.ctf is not the typed one" \
        cmp -s "$E2E_TMP/entry" "$E2E_TMP/entry-found"
    sed "${entry_line},$((entry_line + 8))d" "$E2E_WORK/data.ctf" >"$E2E_TMP/data.ctf.others"
    journey_expect "the other entries of data.ctf changed" \
        cmp -s "$E2E_TMP/data.ctf.shipped" "$E2E_TMP/data.ctf.others"
fi

journey_step pick-model
journey_menu c e
journey_dialog '^Electron Microscopes$' 210 60 || journey_abort "EM Models did not open again"
# The list drops down and takes the new name from its first letters. The list is a window of
# its own; a slow build may take the key before its dialog has the keyboard, so the key is
# given again when no list came.
windows_before=$(e2e_program_windows | wc -l)
list_dropped() { [ "$(e2e_program_windows | wc -l)" -gt "$windows_before" ]; }
journey_key alt+Down
e2e_until 5 list_dropped || { journey_key alt+Down && e2e_until 10 list_dropped; } ||
    journey_fault "alt+Down dropped no list"
journey_type Jo
journey_shot list >/dev/null
journey_key Return
journey_equal "the picked model" "$(journey_field_text)" "$MODEL"
journey_click_du 175 42
journey_window_gone '^Electron Microscopes$' || journey_abort "OK did not close EM Models"

journey_step defocus-graph
title_before=$(wc -l <"$E2E_TMP/g-title")
journey_menu c d
journey_dialog '^CTF\(DF\)$' 230 195 || journey_abort "CTF > CTF(DF) opened no dialog"
journey_equal "Eo of the picked model" "$(journey_field_text)" 300
journey_click_du 100 175
journey_equal "the EM field" "$(journey_field_text)" "$MODEL"
journey_key Return
journey_window_gone '^CTF\(DF\)$' || journey_abort "Enter did not accept CTF(DF)"
defocus_title() {
    local shot
    shot=$(journey_shot drawing)
    caption_glyphs "$shot" title >"$E2E_TMP/d-title"
    [ "$(wc -l <"$E2E_TMP/d-title")" != "$title_before" ] && [ "$(plot_count "$shot" "$RED")" -ge 300 ]
}
e2e_until 20 defocus_title || journey_fault "no new graph with a new title after CTF(DF)"
e2e_until 10 e2e_screen_still || journey_fault "the graph did not come to rest"
defocus=$(journey_shot graph)
caption_glyphs "$defocus" title >"$E2E_TMP/d-title"
caption_glyphs "$defocus" line1 >"$E2E_TMP/d-line1"
# "Phase CTF vs Defocus": 17 glyphs, the first eight as in "Phase CTF vs Specimen ...".
journey_equal "the glyphs of the title" "$(wc -l <"$E2E_TMP/d-title")" 17
journey_expect "the title does not start with 'Phase CTF'" \
    cmp -s <(head -n 8 "$E2E_TMP/d-title") <(head -n 8 "$E2E_TMP/g-title")
# The caption names the picked model's values (the font has no 9 yet: it reads as ?).
journey_equal "caption line 1" "$(journey_read_glyphs "$E2E_TMP/font" "$E2E_TMP/d-line1")" \
    "Eo(kV)=300;Alpha(mrad)=0.15;Cs(mm)=0.?;Cc(mm)=1.3"

journey_step save-as
journey_menu f a
save=$(journey_window '^Select Bitmap File$')
[ -n "$save" ] || journey_abort "File > Save As opened no save dialog"
xdotool windowfocus --sync "$save" 2>/dev/null || true
journey_shot dialog >/dev/null
journey_type journey
journey_key Return
journey_window_gone '^Select Bitmap File$' || journey_abort "Enter did not close the save dialog"
bmp_written() {
    bmp=$(find "$E2E_WORK" -maxdepth 1 -iname journey.bmp | head -n1)
    [ -n "$bmp" ] && journey_file_written "$bmp"
}
e2e_until 20 bmp_written || journey_abort "no journey.bmp in the working folder: $(ls "$E2E_WORK")"
width=$(journey_file_field "$bmp" 18 4)
height=$(journey_file_field "$bmp" 22 4)
row=$(((4 * width + 31) / 32 * 4))
size=$(stat -c %s "$bmp")
journey_equal "the start of the file" "$(head -c 2 "$bmp")" BM
journey_equal "the picture width" "$width" "$CLIENT_WIDTH"
journey_equal "the picture height" "$height" $((CLIENT_HEIGHT - 21))
journey_equal "the file size" "$size" $((118 + row * height))
journey_equal "bfSize" "$(journey_file_field "$bmp" 2 4)" "$size"
journey_equal "bfOffBits" "$(journey_file_field "$bmp" 10 4)" 118
journey_equal "the bits per pixel" "$(journey_file_field "$bmp" 28 2)" 4
journey_equal "the colours used" "$(journey_file_field "$bmp" 46 4)" 16
red=$(convert "$bmp" -format %c histogram:info:- | sed -n 's/^ *\([0-9]*\):.*#FF0000.*/\1/p')
[ "${red:-0}" -ge 300 ] || journey_fault "the saved picture holds ${red:-no} red pixels"

journey_step viewer
(cd "$E2E_WORK" && exec "$E2E_BUILD_DIR/vistomo" "$bmp") >"$E2E_TMP/vistomo.log" 2>&1 &
JOURNEY_VIEWER=$!
viewer=$(journey_window 'Bitmap Viewer$')
[ -n "$viewer" ] || journey_abort "vistomo showed no window"
journey_equal "the viewer's title" "$(xdotool getwindowname "$viewer")" \
    "$(basename "$bmp") - Bitmap Viewer"
eval "$(xdotool getwindowgeometry --shell "$viewer" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/VIEWER_\1=/p')"
viewer_red() {
    viewer_shot=$(journey_shot showing)
    [ "$(journey_colour_count "$viewer_shot" "$VIEWER_WIDTH" "$VIEWER_HEIGHT" "$VIEWER_X" \
        "$VIEWER_Y" "$RED")" -ge 300 ]
}
if e2e_until 20 viewer_red; then
    # Where the picture lies in the viewer: the red of the title's top and the curve's left
    # end are the same corner of red in the file and on the screen.
    red_corner() { convert "$1" -fill black +opaque "$RED" -fill white -opaque "$RED" -format '%@\n' info: |
        sed 's/^[0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\)$/\1 \2/'; }
    read -r file_x file_y < <(red_corner "$bmp")
    convert "$bmp" -crop 600x400+0+0 +repage "$E2E_TMP/file-part.png"
    viewer_matches() {
        local shot
        shot=$(journey_shot comparing)
        convert "$shot" -crop "${VIEWER_WIDTH}x${VIEWER_HEIGHT}+${VIEWER_X}+${VIEWER_Y}" +repage \
            "$E2E_TMP/viewer.png"
        read -r screen_x screen_y < <(red_corner "$E2E_TMP/viewer.png")
        convert "$E2E_TMP/viewer.png" -crop "600x400+$((screen_x - file_x))+$((screen_y - file_y))" \
            +repage "$E2E_TMP/viewer-part.png"
        differing=$(e2e_difference "$E2E_TMP/viewer-part.png" "$E2E_TMP/file-part.png")
        [ "$differing" = 0 ]
    }
    e2e_until 10 viewer_matches ||
        journey_fault "the viewer's picture differs from the file in $differing of 240000 pixels"
else
    journey_fault "the viewer shows no red curve"
fi
kill "$JOURNEY_VIEWER" 2>/dev/null || true
wait "$JOURNEY_VIEWER" 2>/dev/null || true
JOURNEY_VIEWER=
journey_window_gone 'Bitmap Viewer$' || journey_fault "the viewer window stayed"

journey_step print
pdf=$E2E_WORK/journey.pdf
journey_menu f p
print=$(journey_window '^Print$')
[ -n "$print" ] || journey_abort "File > Print opened no print dialog"
xdotool windowfocus --sync "$print" 2>/dev/null || true
# The printer to a PDF file is the last of the list; its output file gets a name here.
journey_key alt+n End alt+f ctrl+a
journey_type "$pdf"
journey_shot dialog >/dev/null
journey_key Return
# On a slow machine the output file's completer may pop up and take the first Enter.
journey_window_gone '^Print$' || journey_key Return
journey_window_gone '^Print$' || journey_abort "Enter did not close the print dialog"
if e2e_until 20 journey_file_written "$pdf"; then
    journey_equal "the start of the printout" "$(head -c 4 "$pdf")" %PDF
    journey_equal "the printed pages" "$(grep -a -c '/Type /Page\b' "$pdf" || true)" 1
    images=$(grep -a -c '/Subtype /Image' "$pdf" || true)
    [ "$images" -ge 1 ] || journey_fault "the printout holds no picture"
else
    journey_fault "no printout in $pdf"
fi

journey_step copy
journey_empty_selection clipboard
journey_menu e c
targets=
journey_selection_taken && targets=$(timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null || true)
journey_release
if grep -qx image/png <<<"$targets"; then
    timeout 5 xclip -selection clipboard -t image/png -o >"$E2E_TMP/clipboard.png" || true
    journey_equal "the clipboard picture" "$(identify -format '%wx%h' "$E2E_TMP/clipboard.png" 2>/dev/null)" \
        "${CLIENT_WIDTH}x$((CLIENT_HEIGHT - 21))"
    # The picture is the graph area as the screen shows it, band under the icon bar left out.
    copy_matches() {
        local shot
        shot=$(journey_shot copied)
        convert "$shot" -crop "${CLIENT_WIDTH}x$((CLIENT_HEIGHT - 21))+${CLIENT_X}+$((CLIENT_Y + 21))" \
            +repage "$E2E_TMP/graph-area.png"
        differing=$(e2e_difference "$E2E_TMP/clipboard.png" "$E2E_TMP/graph-area.png")
        [ "$differing" = 0 ]
    }
    e2e_until 10 copy_matches ||
        journey_fault "the clipboard picture differs from the graph area in $differing pixels"
else
    journey_fault "Edit > Copy left no picture on the clipboard (targets: $(tr '\n' ' ' <<<"$targets"))"
fi

journey_step exit
journey_menu f e
journey_exit_status 0
journey_expect "data.ctf changed between the catalogue edit and the exit" \
    cmp -s "$E2E_TMP/data.ctf.changed" "$E2E_WORK/data.ctf"
journey_finish
