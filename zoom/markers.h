// The cursor readout and the left and right markers.
#pragma once

#include <string>

#include "platform/platform.h"

enum class ReadoutAxis { Horizontal, Vertical };

void TrackCursor(HWND mainWindow);
void SetLeftMarker(HWND mainWindow);
void SetRightMarker(HWND mainWindow);
void DeleteMarkers();
void RedrawMarkers(HWND mainWindow);
void DrawPositionBox(HWND mainWindow);
std::string FormatReadoutValue(double value, ReadoutAxis axis);
