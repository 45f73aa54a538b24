// The drawing calls recorded for tests once they ask for it; inert otherwise.
#pragma once

#include <string>
#include <vector>

#include "gdi/win_types.h"

struct GdiCall {
    enum class Kind { MoveTo, LineTo, Text, Ellipse, Arc, Blit, StretchBlit, StretchDib };
    Kind kind;
    HDC dc;
    int x, y;           // point, or the destination's left and top
    int x2 = 0, y2 = 0; // LineTo: the start; Ellipse/Arc: right and bottom; blits: width, height
    int penStyle = 0;   // lines and ellipses
    COLORREF penColour = 0;
    std::string text; // Text
    COLORREF textColour = 0;
    COLORREF backgroundColour = 0;
    std::string fontFace; // Text: face name of the selected font ("" for the system font)
    int fontHeight = 0;
    int fontCharSet = 0;
    bool onWindow = false; // drawn on a window context (not memory or printer)
};
void AutomationStartGdiLog();
void AutomationStopGdiLog();
const std::vector<GdiCall>& AutomationGdiLog();
void AutomationClearGdiLog();
