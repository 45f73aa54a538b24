// The call with which the bitmap file is written. Tests put in one that writes short, to
// see the write errors on a device that is not full.
#pragma once

#include "platform/platform.h"

using BmpWriteCall = long (*)(HFILE file, const char* data, long count);

// Null puts the platform's _hwrite back.
void SetBmpWriteCall(BmpWriteCall call);
