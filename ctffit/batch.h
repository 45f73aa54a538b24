// Many micrographs on every core: each worker takes the next micrograph until none is left,
// and a micrograph that fails does not stop the others. With fewer micrographs than threads
// the threads left over go to the fits themselves.
#pragma once

#include <cstdio>
#include <vector>

#include "ctffit/fit_micrograph.h"

// progress: where the progress line goes (a terminal), or nullptr. Results keep the inputs'
// order.
std::vector<MicrographFit> FitAll(const std::vector<MicrographInput>& inputs,
                                  const RunOptics& optics, const FitRequest& request,
                                  std::FILE* progress);

// "12/40 micrographs  3.1/s  0:09 left": the progress line's text.
std::string ProgressText(std::size_t done, std::size_t total, double seconds);
