#!/bin/bash
# Fails when the program would need a window system: a Qt, X, Wayland or font library among
# the libraries it loads, or a procedure of the window program among its symbols.
set -u
program=$1
status=0
libraries=$(ldd "$program") || { echo "ldd cannot read $program"; exit 1; }
if grep -E 'lib(Qt|X|xcb|wayland|GL|EGL|fontconfig|freetype)' <<<"$libraries"; then
    echo "$program loads the libraries of a window system (above)"
    status=1
fi
symbols=$(nm -C "$program") || { echo "nm cannot read $program"; exit 1; }
if grep -E ' (MainWindowProc|CtfGDialogProc|CtfDfDialogProc|IconBarProc|PrintGraph|ComputeAndDrawGraph|PlatformStart)\(' <<<"$symbols"; then
    echo "$program holds procedures of the window program (above)"
    status=1
fi
exit $status
