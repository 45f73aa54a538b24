// Looking at the icon bar as the user sees it: which picture a button shows, and which
// caption the mouse brings up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/platform.h"

// The button's column in the main window's client area.
struct ButtonPlace {
    int left;
    int width;
};
ButtonPlace IconButtonPlace(int index);

// "inactive", "up" or "down": the first picture of the button's row that the screen shows
// over the button's visible part, or "" when it shows none of them.
std::string PictureShown(HWND mainWindow, int index);

// Moves the mouse to the client point; returns the texts drawn on the main window meanwhile.
std::vector<GdiCall> TextsDrawnWhileHovering(HWND mainWindow, int x, int y);
// The caption drawn in black by that movement, if any.
std::optional<GdiCall> CaptionDrawnAt(HWND mainWindow, int x, int y);
