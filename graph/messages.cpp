/*
 * Shows message boxes with fixed titles and icons; the calls block until the user closes the box.
 */
#include "graph/messages.h"

void ShowDialogFailure() {
    MessageBox(nullptr, "Unable to display dialog", "System Error", MB_SYSTEMMODAL | MB_ICONHAND);
}

void ShowInputWarning(HWND owner, const char* text) {
    MessageBox(owner, text, "WARNING", MB_OK | MB_ICONEXCLAMATION);
}

void ShowInputRefusal(HWND owner, const char* text) {
    MessageBox(owner, text, "WARNING", MB_OK | MB_ICONHAND);
}
