// Inside the layer: logical fonts and the code page of the texts drawn with them.
#pragma once

#include "gdi/gdi_objects.h"

// The system font: the 13-pixel sans face, unsmoothed so that captures stay crisp.
Font* NewSystemFont();
