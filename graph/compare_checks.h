// Whether the curve about to be drawn can be laid over the graph on the screen.
#pragma once

// The message that refuses the compare of the prepared curve with the graph on the screen,
// or nullptr when the curve fits the first graph.
const char* CompareRefusal();
