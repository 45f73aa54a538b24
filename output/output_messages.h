// Messages that several image output commands share.
#pragma once

#include "platform/platform.h"

// A picture of the graph area could not be made for want of memory.
void ShowBitmapMemoryFailure(HWND owner);
