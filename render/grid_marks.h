// The grid positions that the frame drawing leaves for the axis labels.
#pragma once

#include <array>

constexpr int DecadeSlots = 10;

struct GridMarksRecord {
    std::array<double, DecadeSlots> decadeX{}; // x of each solid decade line, left to right
    std::array<double, DecadeSlots> decadeFrequency{};
    int decadeCount = 0;
    int gridStop = 0; // where the decade walk met the right edge: 0, 1 or 2
    double fineLabelX = 0;
    double defocusZeroX = 0;
    double defocusTenth = 0;
    double defocusStep = 0;
    int ticksRight = 0;
    int ticksLeft = 0;
};
