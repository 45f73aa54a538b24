/*
 * Places, deletes and redraws the left and right marker lines. Placing one restores the stored
 * graph picture, draws the other marker again if it is set, then draws and records the new one.
 * Each position is kept as a fraction of the plot as well as a graph value: the fraction lets the
 * line be redrawn after the plot changes size, and the value is what the zoom works from.
 */
#include "zoom/markers.h"

#include "graph/graph_drawing.h"
#include "graph/graph_snapshot.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "state/shell_state.h"
#include "zoom/marker_drawing.h"
#include "zoom/plot_position.h"

namespace {

// One marker's fields and looks; the left and right markers differ only in these.
struct MarkerRole {
    int MarkerStateRecord::*set;
    double MarkerStateRecord::*value;
    // SetMarker writes only the fraction that belongs to the current zoom direction; the other
    // keeps whatever it held before.
    double MarkerStateRecord::*fractionX;
    double MarkerStateRecord::*fractionY;
    std::string MarkerStateRecord::*text;
    ReadoutRow row;
    COLORREF colour;
};

constexpr MarkerRole LeftRole{&MarkerStateRecord::leftMarkerSet,
                              &MarkerStateRecord::leftMarkerValue,
                              &MarkerStateRecord::leftFractionX,
                              &MarkerStateRecord::leftFractionY,
                              &MarkerStateRecord::row1Text,
                              ReadoutRow::First,
                              LeftMarkerColour};
constexpr MarkerRole RightRole{&MarkerStateRecord::rightMarkerSet,
                               &MarkerStateRecord::rightMarkerValue,
                               &MarkerStateRecord::rightFractionX,
                               &MarkerStateRecord::rightFractionY,
                               &MarkerStateRecord::row2Text,
                               ReadoutRow::Second,
                               RightMarkerColour};

bool HorizontalDirection() {
    return DisplaySettings.zoomDirection == ZoomDirection::Horizontal;
}

// Turns a stored fraction back into a pixel: with the plot from 100 to 500, 0.25 gives 200. The
// cast drops any part of a pixel.
int MarkerX(double fraction) {
    const PlotGeometryRecord& g = PlotGeometry;
    return static_cast<int>(g.plotLeft.real + (g.plotRight.real - g.plotLeft.real) * fraction);
}

int MarkerY(double fraction) {
    const PlotGeometryRecord& g = PlotGeometry;
    return static_cast<int>(g.plotTop.real + (g.plotBottom.real - g.plotTop.real) * fraction);
}

// The zoom direction in force now decides which fraction is used and which way the line runs, not
// the direction at the time the marker was set.
void DrawMarkerAt(HWND mainWindow, double fractionX, double fractionY, COLORREF colour) {
    if (HorizontalDirection())
        DrawVerticalMarker(mainWindow, MarkerX(fractionX), colour);
    else
        DrawHorizontalMarker(mainWindow, MarkerY(fractionY), colour);
}

// Places the marker of `own` at the cursor; the `other` marker is drawn again because
// restoring the snapshot wipes both.
void SetMarker(HWND mainWindow, const MarkerRole& own, const MarkerRole& other) {
    if (ShellState.graphShown != 1) return;
    RefreshPlotGeometry(mainWindow);
    const POINT cursor = ReadCursor(mainWindow);
    MarkerStateRecord& m = MarkerState;
    if (InsidePlot(cursor)) {
        // This has to come before any line is drawn, since it would wipe the new marker as well.
        RestoreGraphSnapshot();
        // The old text is erased while its string is still stored; further down it is replaced.
        if (m.*own.set == 1) DrawReadoutText(mainWindow, own.row, m.*own.text, EraseColour);
        m.*own.set = 1;
        if (m.*other.set == 1) {
            DrawMarkerAt(mainWindow, m.*other.fractionX, m.*other.fractionY, other.colour);
            DrawReadoutText(mainWindow, other.row, m.*other.text, TextColour);
        }
        const PlotGeometryRecord& g = PlotGeometry;
        std::string text;
        if (HorizontalDirection()) {
            DrawVerticalMarker(mainWindow, cursor.x, own.colour);
            // The inverse of MarkerX: with the plot from 100 to 500, a cursor at 200 stores 0.25.
            m.*own.fractionX = (cursor.x - g.plotLeft.real) / (g.plotRight.real - g.plotLeft.real);
            m.*own.value = HorizontalValueAt(cursor.x);
            text = FormatReadoutValue(m.*own.value, ReadoutAxis::Horizontal);
        } else {
            DrawHorizontalMarker(mainWindow, cursor.y, own.colour);
            m.*own.fractionY = (cursor.y - g.plotTop.real) / (g.plotBottom.real - g.plotTop.real);
            m.*own.value = VerticalValueAt(cursor.y);
            text = FormatReadoutValue(m.*own.value, ReadoutAxis::Vertical);
        }
        m.*own.text = std::move(text);
        DrawReadoutText(mainWindow, own.row, m.*own.text, TextColour);
    }
    // This also runs for a click outside the plot, so a box that TrackCursor had hidden comes back
    // although no marker has moved.
    m.positionBoxHidden = 0;
    DrawPositionBox(mainWindow);
}

} // namespace

void SetLeftMarker(HWND mainWindow) {
    SetMarker(mainWindow, LeftRole, RightRole);
}

void SetRightMarker(HWND mainWindow) {
    SetMarker(mainWindow, RightRole, LeftRole);
}

void DeleteMarkers() {
    // With neither marker set there is no line to remove, so the picture is left alone.
    if (!MarkerState.leftMarkerSet && !MarkerState.rightMarkerSet) return;
    UpdateClientSize(ShellState.mainWindow);
    RestoreGraphSnapshot();
    // Clearing both flags lets TrackCursor work again. The row strings are kept, because its next
    // call needs them to erase the text still on screen.
    MarkerState.leftMarkerSet = 0;
    MarkerState.rightMarkerSet = 0;
}

// Draws only the lines, not the readout texts. It uses the client size already held in ShellState,
// so that must be current before the call. The left marker is drawn last and covers the right one
// where they coincide.
void RedrawMarkers(HWND mainWindow) {
    ComputePlotGeometry(ShellState.clientWidth, ShellState.clientHeight);
    const MarkerStateRecord& m = MarkerState;
    if (m.rightMarkerSet == 1)
        DrawMarkerAt(mainWindow, m.rightFractionX, m.rightFractionY, RightMarkerColour);
    if (m.leftMarkerSet == 1)
        DrawMarkerAt(mainWindow, m.leftFractionX, m.leftFractionY, RedrawnLeftMarkerColour);
}
