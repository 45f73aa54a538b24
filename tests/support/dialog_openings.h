// Serves every dialog a command opens with the script the test expects for it, in order.
// An opening beyond them, or a script that leaves its dialog open, is counted and closed
// with the close box, so that a dialog reopening without end fails the test instead of
// hanging it.
#pragma once

#include <vector>

#include "platform/automation.h"

// Installs the server; call once after the program has started.
void ServeDialogOpenings();
// Runs the command with one script for each dialog opening that should happen, and checks
// that exactly those happened and that each script ended its dialog.
void RunWithDialogOpenings(HWND mainWindow, int command, std::vector<DialogScript> scripts);
// The last dialog opened with this caption during the last run, or null.
HWND LastDialogCaptioned(const char* caption);
