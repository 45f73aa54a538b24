# A CTF(G^-1) graph on the screen, Compare Mode on, and CTF(DF) accepted: the program warns
# that the graph kinds differ, the screen keeps the first graph exactly, and Compare Mode is
# off again.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/journey.sh"
JOURNEY_NAME=compare-across-graph-kinds

command -v xclip >/dev/null || e2e_fail "xclip is needed to read the message back"

RED='rgb(255,0,0)'

e2e_start_display
e2e_start_program orvalis
e2e_window_geometry

journey_step first-graph
start=$(journey_shot start)
e2e_client_area "$start"
journey_plot_geometry
journey_menu c g
journey_dialog '^CTF\(G\^-1\)$' 230 195 || journey_abort "CTF > CTF(G^-1) opened no dialog"
journey_key Return
journey_window_gone '^CTF\(G' || journey_abort "Enter did not accept CTF(G^-1)"
graph_drawn() {
    local shot
    shot=$(journey_shot drawing)
    [ "$(journey_colour_count "$shot" $((PLOT_RIGHT - PLOT_LEFT - 1)) \
        $((PLOT_BOTTOM - PLOT_TOP - 1)) $((PLOT_LEFT + 1)) $((PLOT_TOP + 1)) "$RED")" -ge 300 ]
}
e2e_until 20 graph_drawn || journey_abort "no CTF(G^-1) curve appeared"
# Out of the window, so that the cursor readout draws nothing over the graph.
xdotool mousemove --sync 1 1
e2e_until 10 e2e_screen_still || journey_fault "the graph did not come to rest"
graph=$(journey_shot graph)

journey_step compare-mode
journey_menu c m
journey_dialog '^Display Mode$' 130 205 || journey_abort "CTF > Display Mode opened no dialog"
journey_click_du 28 130
journey_key Return
journey_window_gone '^Display Mode$' || journey_abort "Enter did not close Display Mode"

journey_step compare-defocus-graph
journey_menu c d
journey_dialog '^CTF\(DF\)$' 230 195 || journey_abort "CTF > CTF(DF) opened no dialog"
journey_key Return
warning=$(journey_window '^WARNING$')
[ -n "$warning" ] || journey_abort "the compare across graph kinds brought no WARNING box"
journey_equal "the warning" "$(journey_message_text "$warning" | tr '\n' '|')" \
    "Different graph kind!|Cannot compare graphs.|"
xdotool mousemove --sync 1 1
xdotool windowfocus --sync "$warning" 2>/dev/null || true
journey_key Return
journey_window_gone '^WARNING$' || journey_abort "Enter did not close the warning"
journey_expect "the CTF(DF) dialog opened again" journey_no_window '^CTF\(DF'

journey_step unchanged
# The client area below the menu bar, as it was before the compare.
crop() {
    convert "$1" -crop "${CLIENT_WIDTH}x${CLIENT_HEIGHT}+${CLIENT_X}+${CLIENT_Y}" +repage "$2"
}
same_screen() {
    local shot
    shot=$(journey_shot after)
    crop "$graph" "$E2E_TMP/before.png"
    crop "$shot" "$E2E_TMP/after.png"
    [ "$(e2e_difference "$E2E_TMP/before.png" "$E2E_TMP/after.png")" -eq 0 ]
}
e2e_until 10 same_screen ||
    journey_fault "the graph area changed: $(e2e_difference "$E2E_TMP/before.png" "$E2E_TMP/after.png") pixels"

journey_step compare-mode-off
journey_menu c m
journey_dialog '^Display Mode$' 130 205 || journey_abort "Display Mode did not open again"
settings=$(journey_shot settings)
journey_expect "Compare Mode is still Yes" journey_radio_checked "$settings" 65 123
journey_key Return
journey_window_gone '^Display Mode$' || journey_abort "Enter did not close Display Mode"

journey_menu f e
journey_exit_status 0
journey_finish
