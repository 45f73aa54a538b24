// The message boxes that several commands share.
#pragma once

#include "platform/platform.h"

// "Unable to display dialog": system-modal, stop icon, no owner.
void ShowDialogFailure();
// An input warning owned by the window: title "WARNING", exclamation icon, OK.
void ShowInputWarning(HWND owner, const char* text);
// A refusal owned by the window: title "WARNING", stop icon, OK.
void ShowInputRefusal(HWND owner, const char* text);
