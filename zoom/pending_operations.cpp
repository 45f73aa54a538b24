// Placeholders until the markers and the zoom land; removed by then.
#include "zoom/markers.h"
#include "zoom/zoom.h"

void TrackCursor(HWND) {}
void SetLeftMarker(HWND) {}
void SetRightMarker(HWND) {}
void DeleteMarkers() {}
void RedrawMarkers(HWND) {}
void DrawPositionBox(HWND) {}
std::string FormatReadoutValue(double, ReadoutAxis) { return {}; }
void ZoomHorizontal(HWND) {}
void ZoomVertical(HWND) {}
