// Placeholder until the graph snapshot lands; removed by then.
#include "output/graph_snapshot.h"

void TakeGraphSnapshot(HWND) {}
void RestoreGraphSnapshot() {}
void ReleaseGraphSnapshot(HWND) {}
