// Turns the prepared graph state into a drawn graph on the main window.
#pragma once

#include <functional>
#include <optional>

#include "ctf/ctf_extension.h"
#include "platform/platform.h"
#include "render/curves.h"

void ComputeAndDrawGraph(HWND mainWindow);

// The first two steps of a curve, also for a curve that is only computed: its snapshot
// (first or compared) with the value scale it is drawn in, then its 401 samples, true when
// every CTF sample is 0. With absolute, the CTF samples are |T| (the linear scale's).
void SaveGraphCurve(bool comparing);
bool SampleGraphCurve(const CtfExtension& extension = {}, bool absolute = false);

// How ctfplot draws a curve beyond what the window shows; the default is the window's.
struct CurveLook {
    bool absolute = false;         // |T| over the linear scale, no mirrored envelope
    bool caption = true;           // a curve beyond the compared one has a legend entry instead
    std::optional<CurvePens> pens; // else the window's pens of the compare mode
};

// One curve of the prepared graph state drawn onto a context whose drawing area (the
// 21-pixel band included) is clientWidth x clientHeight, which becomes the client size
// that the drawing reads: the curve's snapshot, the caption, the frame and grid of a new
// graph, the samples, the curves and the labels. When every CTF sample is 0, allZero runs
// in place of the curves. The window's model is the plain one: an all-zero extension.
void DrawGraphOnto(HDC dc, int clientWidth, int clientHeight, bool comparing,
                   const std::function<void()>& allZero, const CtfExtension& extension = {},
                   const CurveLook& look = {});
