/*
 * Passes the displayed curve's settings to the range rules; a nonzero compareMode counts as
 * comparing, where the drawing steps test for exactly 1.
 */
#include "graph/graph_ranges.h"

#include "ctf/range_rules.h"
#include "state/display_settings.h"

void PrepareInverseFrequencyRanges() {
    PrepareInverseFrequencyRanges(DisplaySettings.ctfKind, DisplaySettings.valueScale,
                                  DisplaySettings.compareMode != 0);
}

void PrepareDefocusRanges() {
    PrepareDefocusRanges(DisplaySettings.ctfKind, DisplaySettings.valueScale,
                         DisplaySettings.compareMode != 0);
}
