// Reading a dialog control's text.
#pragma once

#include <string>

#include "platform/platform.h"

// At most limit characters of the control's text.
std::string DialogItemText(HWND dialog, int id, int limit);
