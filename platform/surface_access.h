// Inside the layer only: how the drawing code reaches a window's surface. The window side
// (window objects, the surface and screen updates) implements these; the GDI side uses them.
#pragma once

#include "paint/surface.h"
#include "gdi/win_types.h"

// The surface of the window's top-level window; null for a dead window.
Surface* WindowSurface(HWND window);
// Where the window's client area lies on that surface (0, 0 for a top-level window).
POINT WindowSurfaceOrigin(HWND window);
// The part of the surface a context of this window may draw on: the whole surface for a
// top-level window (its children are not clipped out), the child's rectangle for a child.
PixelRect WindowSurfaceClip(HWND window);
// Ask for the changed part of the surface to reach the screen.
void WindowSurfaceChanged(HWND window, const PixelRect& surfaceArea);
bool WindowIsTopLevel(HWND window);
