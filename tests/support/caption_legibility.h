// Reading the icon bar's hover captions off the screen, letter by letter.
#pragma once

#include "platform/platform.h"

// Hovers over every button that has a caption (a graph must be shown for all of them) and
// checks each caption as drawn: it starts at x = 256, its letters lie between the caption's
// y and 12 pixels below it, and no letter wider than a stroke is inked as a solid block.
void ExpectLegibleCaptions(HWND mainWindow, int captionY);
