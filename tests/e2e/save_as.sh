# The default CTF(G^-1) graph, saved through File > Save As from the keyboard and a file
# name typed into the real save dialog, is on disk as a 16-colour bitmap of the graph area
# with the red CTF curve in it.
source "$(dirname "$0")/lib/e2e.sh"

# A little-endian field of the file: offset and byte count.
field() {
    od -An -t "u$3" -j "$2" -N "$3" "$1" | tr -d ' '
}

e2e_start_display
e2e_start_program orvalis
e2e_window_geometry

graph_drawn() {
    [ "$(e2e_red_pixels_in "$(e2e_screenshot graph)" "$WINDOW_WIDTH" "$WINDOW_HEIGHT" \
        "$WINDOW_X" "$WINDOW_Y")" -ge 300 ]
}
# The file is there and has stopped growing.
bmp_written() {
    local size
    bmp=$(find "$E2E_WORK" -maxdepth 1 -iname 'graph.bmp' | head -n1)
    [ -n "$bmp" ] && [ -s "$bmp" ] || return 1
    size=$(stat -c %s "$bmp")
    sleep 0.2
    [ "$(stat -c %s "$bmp")" = "$size" ]
}

e2e_menu c g
e2e_focus_dialog '^CTF.G.-1.$'
e2e_key Return
e2e_until 20 graph_drawn || e2e_fail "no graph was drawn"

e2e_menu f a
e2e_focus_dialog '^Select Bitmap File$'
xdotool type --delay 50 graph
e2e_key Return
e2e_until 20 bmp_written || e2e_fail "no graph.bmp in the working folder: $(ls "$E2E_WORK")"

[ "$(head -c 2 "$bmp")" = "BM" ] || e2e_fail "the file does not start with BM"
width=$(field "$bmp" 18 4)
height=$(field "$bmp" 22 4)
row=$(((4 * width + 31) / 32 * 4))
size=$(stat -c %s "$bmp")
[ "$width" = "$WINDOW_WIDTH" ] || e2e_fail "the picture is $width wide, the window $WINDOW_WIDTH"
[ "$height" -gt 100 ] || e2e_fail "the picture is only $height high"
[ "$size" = $((118 + row * height)) ] || e2e_fail "the file has $size bytes for $width x $height"
[ "$(field "$bmp" 2 4)" = "$size" ] || e2e_fail "bfSize is not the file size"
[ "$(field "$bmp" 10 4)" = 118 ] || e2e_fail "the pixels do not start at 118"
[ "$(field "$bmp" 28 2)" = 4 ] || e2e_fail "the picture is not 4 bits per pixel"
[ "$(field "$bmp" 46 4)" = 16 ] || e2e_fail "the colour table does not hold 16 colours"

red=$(convert "$bmp" -format %c histogram:info:- | sed -n 's/^ *\([0-9]*\):.*#FF0000.*/\1/p')
[ "${red:-0}" -gt 200 ] || e2e_fail "the picture holds ${red:-no} red curve pixels"

e2e_pass
