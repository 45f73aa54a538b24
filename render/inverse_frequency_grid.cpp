#include "render/grids.h"

#include "ctf/decimal_rounding.h"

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

// Where the frequencies lie across the plot, and the marks the walk leaves.
struct FrequencyAxis {
    const FramePens& pens;
    double gLow;
    double gHigh;
    GridMarksRecord& marks;

    double X(double f) const {
        const double left = pens.plot.plotLeft.real;
        const double right = pens.plot.plotRight.real;
        return ((f - gLow) * right + (gHigh - f) * left) / (gHigh - gLow);
    }
    // NaN, from a range of no finite width or a frequency grown to infinity, ends a walk too.
    bool AtRightEdge(double x) const { return !(x < pens.plot.plotRight.real); }
    bool RightOfLeftEdge(double x) const { return pens.plot.plotLeft.real < x; }
};

double StartingDecade(const FrequencyAxis& axis) {
    const double t = (axis.gHigh - axis.gLow) * 0.000001;
    if (t <= 0.00000001) return 0.00001;
    if (t > 0.1) return t * 10000;
    int k = 1;
    while (t * PowerOfTen(k) <= 0.1)
        ++k;
    return PowerOfTen(3 - k);
}

class DecadeWalker {
  public:
    DecadeWalker(const FrequencyAxis& axis, bool markerSet)
        : axis_(axis), pens_(axis.pens), markerSet_(markerSet) {}

    // Walks the decades from f0 until a mark reaches the right edge; returns the decade f
    // of that mark and leaves the grid stop in the marks.
    double Walk(double f) {
        for (;; f *= 10) {
            for (const DecadeStep& step : DecadeWalk) {
                const double x = axis_.X(step.multiplier * f);
                if (axis_.AtRightEdge(x)) {
                    axis_.marks.gridStop = step.gridStop;
                    return f;
                }
                if (axis_.RightOfLeftEdge(x)) Draw(step.mark, x, f);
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
        GridMarksRecord& marks = axis_.marks;
        if (marks.decadeCount == DecadeSlots) return;
        marks.decadeX[marks.decadeCount] = x;
        marks.decadeFrequency[marks.decadeCount] = f;
        ++marks.decadeCount;
    }

    // A first half-line hard by the left edge would crowd the border, so it becomes a tick,
    // unless a marker is set and the line helps to read it.
    void DrawHalfLine(double x) {
        if (halfLines_ == 0 && x < pens_.plot.plotLeft.real + 15 && !markerSet_) {
            Tick(pens_, x, LongTick);
        } else {
            FullLine(pens_, pens_.dashed, x);
        }
        ++halfLines_;
    }

    const FrequencyAxis& axis_;
    const FramePens& pens_;
    bool markerSet_;
    int halfLines_ = 0;
};

void DrawDottedLines(const FrequencyAxis& axis, double f) {
    for (double m : DottedMultipliers) {
        const double x = axis.X(m * f);
        if (axis.AtRightEdge(x)) return;
        if (axis.RightOfLeftEdge(x)) FullLine(axis.pens, axis.pens.dotted, x);
    }
}

void DrawFineLines(const FrequencyAxis& axis, double f) {
    const FramePens& pens = axis.pens;
    const double x5 = axis.X(5 * f);
    const double x10 = axis.X(10 * f);
    axis.marks.fineLabelX = x5;
    for (const FineLine& line : FineLines) {
        const double x = x5 + (x10 - x5) * line.fraction;
        if (axis.AtRightEdge(x)) return;
        if (axis.RightOfLeftEdge(x)) FullLine(pens, line.dashed ? pens.dashed : pens.dotted, x);
    }
}

} // namespace

void DrawInverseFrequencyGrid(const FramePens& pens, const PreparedGraph& graph, bool markerSet,
                              GridMarksRecord& marks) {
    marks.decadeX.fill(0);
    marks.decadeFrequency.fill(0);
    marks.decadeCount = 0;

    const FrequencyAxis axis{pens, graph.gLow, graph.gHigh, marks};
    double f = DecadeWalker(axis, markerSet).Walk(StartingDecade(axis));
    if (marks.gridStop == 1) f = f / 10;
    DrawDottedLines(axis, f);
    if (marks.gridStop == 0) {
        f = f / 10;
        DrawDottedLines(axis, f);
    }
    DrawFineLines(axis, f);
    FullLine(pens, pens.solid, pens.plot.plotLeft.real);
    FullLine(pens, pens.solid, pens.plot.plotRight.real);
}
