#include "graph/compute_and_draw.h"

#include "ctf/curve_sampling.h"
#include "ctf/curve_snapshot.h"
#include "ctf/graph_state.h"
#include "graph/compare_checks.h"
#include "graph/graph_drawing.h"
#include "graph/graph_snapshot.h"
#include "graph/messages.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "state/shell_state.h"

namespace {

// A new graph starts on a white window. The synchronous repaint erases it, but a held
// repaint is passed over without erasing, and during a zoom the repaint draws the marker
// lines again; so the graph area is whitened once more afterwards.
void EraseWindow(HWND mainWindow) {
    InvalidateRect(mainWindow, nullptr, TRUE);
    UpdateWindow(mainWindow);
    UpdateClientSize(mainWindow);
    const RECT graphArea{0, kGraphAreaTop, ShellState.clientWidth, ShellState.clientHeight};
    HDC dc = GetDC(mainWindow);
    FillRect(dc, &graphArea, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(mainWindow, dc);
}

// Takes the place of the previous picture: the first graph frees the splash picture,
// every later one the old snapshot.
void ReplacePicture(HWND mainWindow, bool comparing) {
    if (comparing) {
        UpdateClientSize(mainWindow);
        RestoreGraphSnapshot();
    }
    if (ShellState.graphShown == 0) {
        ReleaseSplash();
    } else {
        ReleaseGraphSnapshot(mainWindow);
    }
    ShellState.graphShown = 1;
    if (!comparing) EraseWindow(mainWindow);
    ShellState.repaintHold = 0;
}

void DrawGraph(HWND mainWindow, bool comparing) {
    ReplacePicture(mainWindow, comparing);
    UpdateClientSize(mainWindow);
    HCURSOR previousCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    HDC dc = GetDC(mainWindow);
    DrawGraphOnto(dc, ShellState.clientWidth, ShellState.clientHeight, comparing,
                  [mainWindow] { ShowInputWarning(mainWindow, "Data of CTF are all zero!"); });
    ReleaseDC(mainWindow, dc);
    MarkerState.leftMarkerSet = 0;
    MarkerState.rightMarkerSet = 0;
    TakeGraphSnapshot(mainWindow);
    SetCursor(previousCursor);
}

} // namespace

void DrawGraphOnto(HDC dc, int clientWidth, int clientHeight, bool comparing,
                   const std::function<void()>& allZero) {
    SaveCurveSnapshot(comparing ? GraphState.comparedSnapshot : GraphState.firstSnapshot,
                      DisplaySettings.valueScale);
    GraphState.lastValueScale = DisplaySettings.valueScale;

    ShellState.clientWidth = clientWidth;
    ShellState.clientHeight = clientHeight;
    ComputePlotGeometry(clientWidth, clientHeight);
    DrawCaption(dc);
    if (!comparing) DrawPlotFrame(dc);

    SampleCurve(DisplaySettings.ctfKind, DisplaySettings.valueScale);
    if (CtfSamplesAllZero()) {
        allZero();
    } else {
        DrawCurves(dc);
    }
    DrawAxisLabels(dc);
}

void ComputeAndDrawGraph(HWND mainWindow) {
    const bool comparing = DisplaySettings.compareMode == 1;
    const char* refusal = comparing ? CompareRefusal() : nullptr;
    if (refusal != nullptr) {
        ShowInputWarning(mainWindow, refusal);
        // The command set the kind of the refused curve; the screen still shows the first.
        if (ShellState.graphShown == 1) GraphState.graphKind = GraphState.firstSnapshot.graphKind;
    } else {
        DrawGraph(mainWindow, comparing);
    }
    if (comparing) {
        GraphState.comparedShown = refusal == nullptr ? 1 : 0;
        DisplaySettings.compareMode = 0;
    }
}
