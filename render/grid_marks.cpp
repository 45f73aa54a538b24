/*
 * Defines the global record of grid positions, every field starting at zero.
 */
#include "render/grid_marks.h"

GridMarksRecord GridMarks;
