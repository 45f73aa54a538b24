// Drawing steps of the readout and the markers, each with its own context and pen.
#pragma once

#include <string>

#include "platform/platform.h"

constexpr COLORREF LeftMarkerColour = RGB(128, 128, 0);
constexpr COLORREF RightMarkerColour = RGB(0, 128, 0);
constexpr COLORREF RedrawnLeftMarkerColour = RGB(0, 0, 255);
constexpr COLORREF TextColour = RGB(0, 0, 0);
constexpr COLORREF EraseColour = RGB(255, 255, 255);

enum class ReadoutRow { First, Second };

void DrawReadoutText(HWND mainWindow, ReadoutRow row, const std::string& text, COLORREF colour);
// A marker line across the plot: vertical at x, or horizontal at y.
void DrawVerticalMarker(HWND mainWindow, int x, COLORREF colour);
void DrawHorizontalMarker(HWND mainWindow, int y, COLORREF colour);
