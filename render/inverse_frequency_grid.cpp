#include "render/grids.h"

#include "ctf/decimal_rounding.h"
#include "ctf/graph_state.h"
#include "render/grid_marks.h"
#include "render/plot_geometry.h"
#include "state/marker_state.h"

namespace {

enum class Mark { DecadeLine, Tick, HalfLine };

// One decade from f to 10 f, at the frequencies m f whose G^-1 are 1, 0.9, ..., 0.2 times
// 1/f; reaching the right edge at a mark ends the walk with its grid stop.
struct DecadeStep {
    double multiplier;
    Mark mark;
    int gridStop;
};
constexpr DecadeStep DecadeWalk[] = {
    {1, Mark::DecadeLine, 1}, {1.1111, Mark::Tick, 0}, {1.25, Mark::Tick, 0},
    {1.4286, Mark::Tick, 0},  {1.6666, Mark::Tick, 0}, {2.0, Mark::HalfLine, 0},
    {2.5, Mark::Tick, 2},     {3.3333, Mark::Tick, 2}, {5.0, Mark::Tick, 2},
};

constexpr double DottedMultipliers[] = {1.1111, 1.25, 1.4286, 1.6666, 2.5, 3.3333, 5.0};

// Between the lines at 5 f and 10 f: G^-1 = 0.19, 0.18, ..., 0.11 times 1/f.
struct FineLine {
    double fraction;
    bool dashed;
};
constexpr FineLine FineLines[] = {
    {0.05263, false}, {0.11111, false}, {0.17647, false}, {0.25, false},    {0.33333, true},
    {0.42857, false}, {0.53846, false}, {0.66666, false}, {0.81818, false},
};

constexpr int ShortTick = 5;
constexpr int LongTick = 10;

double FrequencyX(double f) {
    const double left = PlotGeometry.plotLeft.real;
    const double right = PlotGeometry.plotRight.real;
    const double gLow = GraphState.gLow;
    const double gHigh = GraphState.gHigh;
    return ((f - gLow) * right + (gHigh - f) * left) / (gHigh - gLow);
}

// NaN, from a range of no finite width or a frequency grown to infinity, ends a walk too.
bool AtRightEdge(double x) {
    return !(x < PlotGeometry.plotRight.real);
}
bool RightOfLeftEdge(double x) {
    return PlotGeometry.plotLeft.real < x;
}

double StartingDecade() {
    const double t = (GraphState.gHigh - GraphState.gLow) * 0.000001;
    if (t <= 0.00000001) return 0.00001;
    if (t > 0.1) return t * 10000;
    int k = 1;
    while (t * PowerOfTen(k) <= 0.1)
        ++k;
    return PowerOfTen(3 - k);
}

class DecadeWalker {
  public:
    explicit DecadeWalker(const FramePens& pens) : pens_(pens) {}

    // Walks the decades from f0 until a mark reaches the right edge; returns the decade f
    // of that mark and leaves the grid stop in GridMarks.
    double Walk(double f) {
        for (;; f *= 10) {
            for (const DecadeStep& step : DecadeWalk) {
                const double x = FrequencyX(step.multiplier * f);
                if (AtRightEdge(x)) {
                    GridMarks.gridStop = step.gridStop;
                    return f;
                }
                if (RightOfLeftEdge(x)) Draw(step.mark, x, f);
            }
        }
    }

  private:
    void Draw(Mark mark, double x, double f) {
        switch (mark) {
        case Mark::DecadeLine:
            FullLine(pens_, pens_.solid, x);
            AppendDecade(x, f);
            break;
        case Mark::Tick: Tick(pens_, x, ShortTick); break;
        case Mark::HalfLine: DrawHalfLine(x); break;
        }
    }

    void AppendDecade(double x, double f) {
        if (GridMarks.decadeCount == DecadeSlots) return;
        GridMarks.decadeX[GridMarks.decadeCount] = x;
        GridMarks.decadeFrequency[GridMarks.decadeCount] = f;
        ++GridMarks.decadeCount;
    }

    // A first half-line hard by the left edge would crowd the border, so it becomes a tick,
    // unless a marker is set and the line helps to read it.
    void DrawHalfLine(double x) {
        const bool markerSet = MarkerState.leftMarkerSet == 1 || MarkerState.rightMarkerSet == 1;
        if (halfLines_ == 0 && x < PlotGeometry.plotLeft.real + 15 && !markerSet) {
            Tick(pens_, x, LongTick);
        } else {
            FullLine(pens_, pens_.dashed, x);
        }
        ++halfLines_;
    }

    const FramePens& pens_;
    int halfLines_ = 0;
};

void DrawDottedLines(const FramePens& pens, double f) {
    for (double m : DottedMultipliers) {
        const double x = FrequencyX(m * f);
        if (AtRightEdge(x)) return;
        if (RightOfLeftEdge(x)) FullLine(pens, pens.dotted, x);
    }
}

void DrawFineLines(const FramePens& pens, double f) {
    const double x5 = FrequencyX(5 * f);
    const double x10 = FrequencyX(10 * f);
    GridMarks.fineLabelX = x5;
    for (const FineLine& line : FineLines) {
        const double x = x5 + (x10 - x5) * line.fraction;
        if (AtRightEdge(x)) return;
        if (RightOfLeftEdge(x)) FullLine(pens, line.dashed ? pens.dashed : pens.dotted, x);
    }
}

} // namespace

void DrawInverseFrequencyGrid(const FramePens& pens) {
    GridMarks.decadeX.fill(0);
    GridMarks.decadeFrequency.fill(0);
    GridMarks.decadeCount = 0;

    double f = DecadeWalker(pens).Walk(StartingDecade());
    if (GridMarks.gridStop == 1) f = f / 10;
    DrawDottedLines(pens, f);
    if (GridMarks.gridStop == 0) {
        f = f / 10;
        DrawDottedLines(pens, f);
    }
    DrawFineLines(pens, f);
    FullLine(pens, pens.solid, PlotGeometry.plotLeft.real);
    FullLine(pens, pens.solid, PlotGeometry.plotRight.real);
}
