// The start-up picture shown until the first graph exists.
#pragma once

#include "platform/platform.h"

constexpr int SplashWidth = 253;
constexpr int SplashHeight = 187;

// WM_CREATE: loads the picture, shows the window and copies the picture to the centre.
void ShowSplash(HWND mainWindow);
// Paint and move: copies the picture centred on the client area, but from the left or top
// edge on an axis too short to hold it.
void DrawSplash();
