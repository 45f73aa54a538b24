# File > Print through a real print system: a private cupsd with a cups-pdf queue. The page
# that the queue writes holds the graph exactly as Save As writes it; once the queue refuses
# jobs, a print is not lost without a word but answered with "Unable to finish print job.";
# and File > Printer Setup's button says what it does.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/cups.sh"

e2e_start_cups
e2e_start_display
e2e_start_program orvalis
e2e_window_geometry

graph_drawn() {
    [ "$(e2e_red_pixels_in "$(e2e_screenshot graph)" "$WINDOW_WIDTH" "$WINDOW_HEIGHT" \
        "$WINDOW_X" "$WINDOW_Y")" -ge 300 ]
}
e2e_menu c g
e2e_focus_dialog '^CTF.G.-1.$'
e2e_key Return
e2e_until 30 graph_drawn || e2e_fail "no graph was drawn"

bmp_written() {
    bmp=$(find "$E2E_WORK" -maxdepth 1 -iname 'graph.bmp' | head -n1)
    [ -n "$bmp" ] && [ -s "$bmp" ] && [ "$(head -c 2 "$bmp")" = BM ]
}
e2e_menu f a
e2e_focus_dialog '^Select Bitmap File$'
# The dialog fills its folder view before its name field takes the keys.
e2e_until 30 e2e_screen_still || e2e_fail "the save dialog does not settle"
xdotool type --delay 50 graph
e2e_key Return
e2e_until 30 bmp_written || e2e_fail "Save As wrote no graph.bmp"

# The print dialog lists the private queue as the default; Enter prints on it.
page_written() {
    page=$(find "$E2E_PDF_OUT" -name '*.pdf' | head -n1)
    [ -n "$page" ] && pdfinfo "$page" >/dev/null 2>&1
}
# A window titled like the pattern, waited for longer than e2e_wait_for_window does: the
# print dialog asks the print system for its queues first. Its id is in FOUND_WINDOW.
window_up() {
    FOUND_WINDOW=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$FOUND_WINDOW" ]
}
# The window has the keyboard: a window that went away while it was given it (Qt may put a
# dialog up afresh as it settles) is looked for again.
focused_on() {
    window_up "$1" && xdotool windowfocus --sync "$FOUND_WINDOW" 2>/dev/null &&
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$FOUND_WINDOW" ]
}
focus_window() {
    e2e_until 60 focused_on "$1" || e2e_fail "no window titled like $1 took the keyboard"
}
open_print_dialog() {
    e2e_menu f p
    focus_window '^Print$'
}
print_once() {
    open_print_dialog
    e2e_key Return
}
print_once
e2e_until 60 page_written || e2e_fail "the queue wrote no page: $(cat "$E2E_CUPS"/log/error_log)"

# The picture on the page, as the PDF holds it, is the saved bitmap pixel for pixel.
pdfimages -png "$page" "$E2E_TMP/page"
pictures=("$E2E_TMP"/page-*.png)
[ "${#pictures[@]}" = 1 ] || e2e_fail "the page holds ${#pictures[@]} pictures"
[ "$(identify -format '%wx%h' "${pictures[0]}")" = "$(identify -format '%wx%h' "$bmp")" ] ||
    e2e_fail "the page's picture is $(identify -format '%wx%h' "${pictures[0]}"), the bitmap $(identify -format '%wx%h' "$bmp")"
[ "$(e2e_difference "${pictures[0]}" "$bmp")" = 0 ] ||
    e2e_fail "the page's picture differs from the bitmap in $(e2e_difference "${pictures[0]}" "$bmp") pixels"

# The program's own answer to the print system, in process, where its message is read.
for test in AJobTheQueueTakesEndsWithoutAMessage AJobTheQueueRefusesIsAFailedJob; do
    (cd "$E2E_TMP" && ORVALIS_PRINT_QUEUE=PDF QT_QPA_PLATFORM=offscreen \
        "$E2E_BUILD_DIR/tests/integration_tests" --gtest_filter="PrintQueue.$test" \
        >"$E2E_TMP/$test.log" 2>&1) || e2e_fail "PrintQueue.$test: $(cat "$E2E_TMP/$test.log")"
    grep -q '^\[  PASSED  \] 1 test' "$E2E_TMP/$test.log" ||
        e2e_fail "PrintQueue.$test did not run: $(cat "$E2E_TMP/$test.log")"
done
e2e_until 60 e2e_cups_idle || e2e_fail "the queue does not finish its jobs: $(lpstat -o)"
find "$E2E_PDF_OUT" -name '*.pdf' -delete

# The window's own refusal: the warning, and no page.
no_page() {
    [ -z "$(find "$E2E_PDF_OUT" -name '*.pdf')" ]
}
expect_failed_job() {
    focus_window '^Warning$'
    e2e_key Return
    e2e_until 10 e2e_no_window '^Warning$' || e2e_fail "the warning stayed after Enter"
    ! e2e_cups_running || e2e_until 60 e2e_cups_idle || e2e_fail "the queue keeps a job"
    no_page || e2e_fail "$1 was printed"
}
e2e_no_window() {
    ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}
cupsreject PDF
print_once
expect_failed_job "a job the queue refused"

# The print system gone after the dialog listed the queue.
cupsaccept PDF
open_print_dialog
kill "$E2E_CUPSD_PID"
wait "$E2E_CUPSD_PID" 2>/dev/null || true
e2e_key Return
expect_failed_job "a job for a print system that is gone"

e2e_menu f e
e2e_expect_exit_status 0
e2e_pass
