// Start of the layer: the application object and the program instance.
#pragma once

#include "gdi/win_types.h"

// Creates the application object once (later calls return the same instance). Returns null
// with a one-line explanation on stderr when no display can be opened.
HINSTANCE PlatformStart(int argc, char** argv);
