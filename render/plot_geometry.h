// Where the plot lies in the main window, as fractions of the client size. Each field has
// a real form (used in arithmetic) and an integer form (truncated, used for coordinates).
#pragma once

struct PlotLength {
    double real = 0;
    int pixel = 0;
};

struct PlotGeometryRecord {
    PlotLength plotLeft;
    PlotLength plotRight;
    PlotLength plotCentreX;
    PlotLength plotTop;
    PlotLength plotBottom;
    PlotLength zeroLineY;
    PlotLength halfHeight;
    PlotLength lowerEdgeY;
};

// Every field from the client width and height.
PlotGeometryRecord PlotGeometryOf(int clientWidth, int clientHeight);

// Where a graph is drawn: the plot in a drawing area (the 21-pixel band included) of the
// client size, on a screen of the width, which places the caption.
struct PlotLayout {
    PlotGeometryRecord plot;
    int clientWidth = 0;
    int clientHeight = 0;
    int screenWidth = 0;
};

PlotLayout PlotLayoutOf(int clientWidth, int clientHeight, int screenWidth);
