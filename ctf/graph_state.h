// The graph on the screen: its kind, ranges, the samples of the last curve, and the saved
// descriptions of the first and the compared curve.
#pragma once

#include <array>
#include <string>

#include "ctf/ctf_evaluation.h"
#include "ctf/graph_kinds.h"

constexpr int SampleCount = 401;

struct CurveSnapshot {
    // The graph the curve belongs to and the scale of its values: a compare must match the
    // first, and a zoom redraws the curve as it was drawn.
    GraphKind graphKind = GraphKind::InverseFrequency;
    ValueScale valueScale = ValueScale::Linear;
    double wavelength = 0;
    double q0 = 0;
    double csNm = 0;
    double focusSpread = 0;
    double defocus = 0;
    double gHigh = 0;
    double gLow = 0;
    double fixedFrequency = 0;
    double dfHigh = 0;
    double dfLow = 0;
    double valueTop = 0;
    double valueBottom = 0;
};

struct CaptionTexts {
    std::string title;
    std::string line1;
    std::string line2;
};

// A graph's coefficients and axes; a graph of one kind leaves the other kind's axes at 0.
struct PreparedGraph {
    GraphKind graphKind = GraphKind::InverseFrequency;
    CtfCoefficients coefficients;
    double defocus = 0;
    double gLow = 0;
    double gHigh = 0;
    double gHighInverse = 0;
    double fixedFrequency = 0;
    double fixedInverseFrequency = 0;
    double dfLow = 0;
    double dfHigh = 0;
    double valueTop = 0;
    double valueBottom = 0;
};

// The window's graph: the prepared graph on the screen and what the window keeps beside it.
struct GraphStateRecord : PreparedGraph {
    double sampleStart = 0;
    double sampleEnd = 0;
    std::array<double, SampleCount> ctfSamples{};
    std::array<double, SampleCount> envelopeSamples{};
    CurveSnapshot firstSnapshot;
    CurveSnapshot comparedSnapshot;
    CtfKind firstCtfKind = CtfKind::Phase;
    CtfKind comparedCtfKind = CtfKind::Phase;
    ValueScale lastValueScale = ValueScale::Linear;
    int comparedShown = 0;
    CaptionTexts firstCaption;
    CaptionTexts currentCaption;
};

extern GraphStateRecord GraphState;

enum class RoundDirection { Down, Up };
double RoundToSignificant(int digits, RoundDirection direction, double x);
