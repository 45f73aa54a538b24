/*
 * Hands the program-wide records to the compare rule; a first graph counts as present when
 * graphShown is exactly 1.
 */
#include "graph/compare_checks.h"

#include "ctf/graph_rules.h"
#include "state/display_settings.h"
#include "state/shell_state.h"

const char* CompareRefusal() {
    return CompareRefusal(ShellState.graphShown == 1, GraphState.firstSnapshot,
                          GraphState.lastValueScale, PreparedGraphOf(GraphState),
                          DisplaySettings.valueScale);
}
