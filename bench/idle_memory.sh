#!/usr/bin/env bash
# Peak memory of an idle orvalis: started under Xvfb, left alone for two seconds, then
# ended with File > Exit. Usage: bench/idle_memory.sh <build folder>
source "$(dirname "$0")/../tests/e2e/lib/e2e.sh"

e2e_start_display
e2e_start_program orvalis /usr/bin/time -v -o "$E2E_TMP/time.txt"
sleep 2
e2e_menu f e
e2e_expect_exit_status 0
peak_kb=$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$E2E_TMP/time.txt")
echo "idle orvalis peak resident memory: $((peak_kb / 1024)) MB ($peak_kb kB)"
e2e_pass
