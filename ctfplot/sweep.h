// --sweep NAME=FROM:TO:COUNT: COUNT runs in one, the option NAME of the first curve stepped
// evenly from FROM to TO, each run's outputs named by its frame number through the one %d
// (or %0Nd) in every output's name, frame 0 first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ctfplot/plot_request.h"

constexpr int MaxSweepFrames = 10000;

// Reads the option's value; throws Refusal.
SweepSpec ReadSweep(std::string_view text);
// The value text of frame k: the shortest decimal that reads back to it, within the 11
// characters of a value field.
std::string SweepValueText(const SweepSpec& sweep, int frame);
// The request of each frame: the swept value given as its option would give it, the output
// names numbered. Throws Refusal (a name without its number, a value out of range).
std::vector<PlotRequest> SweepFrames(const PlotRequest& request);
