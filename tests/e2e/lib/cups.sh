# A print system of the test's own: cupsd with its configuration, spool, logs and socket in
# a scratch folder, one cups-pdf queue "PDF" that writes its pages there, and CUPS_SERVER
# pointing the programs started after it at that socket. cups-pdf reads its settings only
# from /etc/cups, so cupsd runs in a mount namespace of its own in which our settings lie
# over that file; nothing of the machine's print system is touched.
# Source it after e2e.sh.

# The test cannot run without root (cupsd's backends, the mount namespace): exit status 77
# marks it skipped.
e2e_need_private_mounts() {
    [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null && return 0
    echo "e2e: skipped: a private print system needs root and a mount namespace" >&2
    exit 77
}

e2e_start_cups() {
    e2e_need_private_mounts
    # Filters run as the print system's user, which must reach the spool.
    chmod 711 "$E2E_TMP"
    E2E_CUPS=$E2E_TMP/cups
    mkdir -m 755 "$E2E_CUPS"
    E2E_PDF_OUT=$E2E_CUPS/pdf
    mkdir -p "$E2E_CUPS"/{conf/ppd,conf/ssl,spool/tmp,cache,state,log,pdf,pdf-spool}
    cat >"$E2E_CUPS/conf/cupsd.conf" <<EOF
Listen $E2E_CUPS/cups.sock
LogLevel info
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$E2E_CUPS/conf/cups-files.conf" <<EOF
ServerRoot $E2E_CUPS/conf
RequestRoot $E2E_CUPS/spool
TempDir $E2E_CUPS/spool/tmp
CacheDir $E2E_CUPS/cache
StateDir $E2E_CUPS/state
AccessLog $E2E_CUPS/log/access_log
ErrorLog $E2E_CUPS/log/error_log
PageLog $E2E_CUPS/log/page_log
Printcap $E2E_CUPS/printcap
EOF
    cat >"$E2E_CUPS/cups-pdf.conf" <<EOF
Out $E2E_PDF_OUT
AnonDirName $E2E_PDF_OUT
Spool $E2E_CUPS/pdf-spool
Log $E2E_CUPS/log
Label 0
EOF
    unshare --mount sh -c 'mount --bind "$1" /etc/cups/cups-pdf.conf &&
        exec cupsd -f -c "$2/cupsd.conf" -s "$2/cups-files.conf"' \
        cupsd "$E2E_CUPS/cups-pdf.conf" "$E2E_CUPS/conf" >"$E2E_CUPS/log/cupsd.out" 2>&1 &
    E2E_CUPSD_PID=$!
    E2E_SERVER_PIDS+=("$E2E_CUPSD_PID")
    export CUPS_SERVER=$E2E_CUPS/cups.sock
    e2e_until 30 e2e_cups_running || e2e_fail "cupsd did not start: $(cat "$E2E_CUPS"/log/*)"
    # Printer drivers are deprecated, lpadmin warns; cups-pdf comes as one.
    lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null ||
        e2e_fail "the PDF queue was not added"
    lpadmin -d PDF
}

e2e_cups_running() {
    [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

# No job waits or prints any more.
e2e_cups_idle() {
    [ -z "$(lpstat -o 2>/dev/null)" ]
}
