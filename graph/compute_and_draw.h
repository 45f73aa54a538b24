// Turns the prepared graph state into a drawn graph on the main window.
#pragma once

#include <functional>

#include "platform/platform.h"

void ComputeAndDrawGraph(HWND mainWindow);

// One curve of the prepared graph state drawn onto a context whose drawing area (the
// 21-pixel band included) is clientWidth x clientHeight, which becomes the client size
// that the drawing reads: the curve's snapshot, the caption, the frame and grid of a new
// graph, the samples, the curves and the labels. When every CTF sample is 0, allZero runs
// in place of the curves.
void DrawGraphOnto(HDC dc, int clientWidth, int clientHeight, bool comparing,
                   const std::function<void()>& allZero);
