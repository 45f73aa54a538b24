// The vertical grid of each graph kind; each leaves its positions in GridMarks.
#pragma once

#include "render/frame_lines.h"

// Round values of G^-1 on an axis linear in the frequency: decade lines, ticks, half-lines,
// dotted lines and the fine lines of the widest decade.
void DrawInverseFrequencyGrid(const FramePens& pens);
// Lines at the multiples of a rounded defocus step.
void DrawDefocusGrid(const FramePens& pens);
