# The installed orvalis, started from the desktop as a new user would: from an empty folder
# with a fresh home. EM Models lists the shipped models from the per-user catalogue, which
# the first use copied from the installed one, and nothing is written to the folder.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/journey.sh"
JOURNEY_NAME=installed

command -v xclip >/dev/null || e2e_fail "xclip is needed to read the model names back"

prefix=$E2E_TMP/prefix
cmake --install "$E2E_BUILD_DIR" --prefix "$prefix" >/dev/null ||
    e2e_fail "cmake --install into $prefix failed"
installed=$prefix/share/orvalis/data.ctf
export HOME=$E2E_TMP/home
mkdir -p "$HOME"
unset XDG_DATA_HOME
per_user=$HOME/.local/share/orvalis/data.ctf

e2e_start_display
e2e_start_program_in "$E2E_WORK" "$prefix/bin/orvalis"

journey_step em-models
journey_menu c e
journey_dialog '^Electron Microscopes$' 210 60 || journey_abort "CTF > EM Models opened no dialog"
journey_equal "the model field at the opening" "$(journey_field_text)" \
    "$(grep -m1 -o '^\[[^]]*' "$installed" | cut -c2-)"

# The list, read one name at a time from its first entry down. The field starts with a
# text of its own, not an item, until an arrow key picks one.
journey_step model-list
expected=$(grep -o '^\[[^]]*' "$installed" | cut -c2- | LC_ALL=C sort)
count=$(printf '%s\n' "$expected" | wc -l)
journey_key Down
for _ in $(seq "$count"); do journey_key Up; done
listed=$(for _ in $(seq "$count"); do
    journey_field_text
    echo
    journey_key Down
done | LC_ALL=C sort)
journey_equal "the listed models" "$listed" "$expected"
journey_click_du 175 42
journey_window_gone '^Electron Microscopes$' || journey_abort "OK did not close EM Models"

journey_step per-user-catalogue
journey_expect "no per-user catalogue at $per_user" test -f "$per_user"
journey_expect "the per-user catalogue is not the installed one" cmp -s "$per_user" "$installed"
journey_equal "what the program wrote to its folder" "$(ls -A "$E2E_WORK")" ""

journey_step exit
journey_menu f e
journey_exit_status 0
journey_finish
