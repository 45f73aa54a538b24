// A leak probe: the same round of actions again and again, each leaving the program as it
// found it, with the heap measured before and after. What a round leaves behind, every
// dialog, message box or click of a long session leaves behind too.
#pragma once

#include <functional>

#include "platform/platform.h"

struct ProbeResult {
    long rounds;
    long heapGrowthBytes; // after the measured rounds, against before them
};

// beginRound runs before each round, with its number.
ProbeResult ProbeRepeatedRounds(HWND window, int warmRounds, int measuredRounds,
                                const std::function<void(int round)>& beginRound);
