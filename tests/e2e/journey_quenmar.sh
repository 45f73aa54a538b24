# A short session with quenmar, the 16-bit variant, by keyboard only: the start-up
# picture, a graph, its own version text, the image-capture tool missing from the current
# folder, the program's folder and the program search path, and exit. Each step is checked
# on the screen; a fault is noted with its screenshot and the journey goes on where it can.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/journey.sh"
JOURNEY_NAME=quenmar

command -v xclip >/dev/null || e2e_fail "xclip is needed to read the message texts back"

RED='rgb(255,0,0)' YELLOW='rgb(255,255,0)'

# The program search path without any folder that holds the image-capture tool, and a copy
# of the program in a folder of its own: the build folder beside it holds one.
search_path=$(e2e_path_without grabeno)
mkdir -p "$E2E_TMP/alone"
cp "$E2E_BUILD_DIR/quenmar" "$E2E_TMP/alone/"
cp "$E2E_BUILD_DIR/data.ctf" "$E2E_WORK/"

e2e_start_display
e2e_start_program_in "$E2E_WORK" "$E2E_TMP/alone/quenmar" env PATH="$search_path"

journey_step splash
journey_check_splash

journey_step graph
journey_menu c g
journey_dialog '^CTF\(G\^-1\)$' 230 195 || journey_abort "CTF > CTF(G^-1) opened no dialog"
journey_equal "Eo at the opening" "$(journey_field_text)" 200.0
journey_key Return
journey_window_gone '^CTF\(G' || journey_abort "Enter did not accept CTF(G^-1)"
graph_drawn() {
    graph=$(journey_shot drawing)
    [ "$(journey_colour_count "$graph" $((PLOT_RIGHT - PLOT_LEFT - 1)) $((PLOT_BOTTOM - PLOT_TOP - 1)) \
        $((PLOT_LEFT + 1)) $((PLOT_TOP + 1)) "$RED")" -ge 300 ]
}
e2e_until 20 graph_drawn || journey_fault "no red curve in the plot after CTF(G^-1)"
e2e_until 10 e2e_screen_still || journey_fault "the graph did not come to rest"
graph=$(journey_shot graph)
journey_equal "the yellow of the start-up picture left" \
    "$(journey_colour_count "$graph" "$CLIENT_WIDTH" "$CLIENT_HEIGHT" "$CLIENT_X" "$CLIENT_Y" "$YELLOW")" 0

journey_step version
journey_menu h v
version=$(journey_window '^Version$')
[ -n "$version" ] || journey_abort "Help > Version showed no box titled Version"
shown=$(journey_shot shown)
[ "$(e2e_difference "$graph" "$shown")" -gt 500 ] || journey_fault "the Version box is not on the screen"
# The 16-bit build's text: no "(32bit)" line, its own version number.
journey_equal "the version text" "$(journey_message_text "$version" | tr '\n' '|')" \
    "Contrast Transfer Function|      Phase and Amplitude|           Version 1.59E|"
xdotool windowfocus --sync "$version" 2>/dev/null || true
journey_key Return
journey_window_gone '^Version$' || journey_abort "Enter did not close the Version box"

journey_step image-capture
journey_menu t i
error=$(journey_window '^Error$')
[ -n "$error" ] || journey_abort "Tools > Image Capture without the tool showed no Error box"
journey_shot error >/dev/null
journey_equal "the error" "$(journey_message_text "$error" | tr '\n' '|')" "Cannot execute GRABENO.EXE.|"
xdotool windowfocus --sync "$error" 2>/dev/null || true
journey_key Return
journey_window_gone '^Error$' || journey_abort "Enter did not close the Error box"
after=$(journey_shot after)
journey_expect "the program did not go on with its graph after the error" graph_drawn

journey_step exit
journey_menu f e
journey_exit_status 0
journey_finish
