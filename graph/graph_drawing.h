// The window's drawing steps of a graph on its records: each reads the program-wide
// records, draws through render/ on those values and keeps what the window needs later.
#pragma once

#include "ctf/graph_state.h"
#include "platform/platform.h"
#include "render/curves.h"
#include "render/grid_marks.h"
#include "render/plot_geometry.h"

// Where the plot lies in the main window, and the grid positions of the graph on it.
extern PlotGeometryRecord PlotGeometry;
extern GridMarksRecord GridMarks;

// PlotGeometry from the client width and height.
void ComputePlotGeometry(int clientWidth, int clientHeight);

// The caption of the present parameters, graph kind and display settings.
CaptionTexts MakeCaptionTexts();
// The first graph's caption, kept for zoom redraws.
void BuildCaptionTexts();
// The present caption (the first graph's during a zoom), kept as the current one.
void DrawCaption(HDC dc);
// The frame and grid of a new graph; their positions go to GridMarks.
void DrawPlotFrame(HDC dc);
// The last samples in the given pens on the value scale of the display settings.
void DrawCurvesWith(HDC dc, const CurvePens& pens, bool mirroredEnvelope = true);
// The curves as the window draws them: the pens of the compare mode.
void DrawCurves(HDC dc);
void DrawAxisLabels(HDC dc);
