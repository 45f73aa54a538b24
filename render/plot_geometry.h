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

extern PlotGeometryRecord PlotGeometry;

// Computes every field from the client width and height.
void ComputePlotGeometry(int clientWidth, int clientHeight);
