// The vertical grid of each graph kind; each leaves its positions in the marks.
#pragma once

#include "ctf/prepared_graph.h"
#include "render/frame_lines.h"
#include "render/grid_marks.h"

// Round values of G^-1 on an axis linear in the frequency: decade lines, ticks, half-lines,
// dotted lines and the fine lines of the widest decade. With a marker set, a first half-line
// by the left edge stays a line, to help read the marker.
void DrawInverseFrequencyGrid(const FramePens& pens, const PreparedGraph& graph, bool markerSet,
                              GridMarksRecord& marks);
// Lines at the multiples of a rounded defocus step.
void DrawDefocusGrid(const FramePens& pens, const PreparedGraph& graph, GridMarksRecord& marks);
