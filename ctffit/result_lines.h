// The labelled lines of standard output, one block a micrograph, and RELION's log.
#pragma once

#include <string>

#include "ctffit/micrograph_fit.h"

std::string ResultLines(const MicrographFit& fit);
// What RELION's job reads from the log: the results file's path after "Summary of results".
std::string RelionLog(const MicrographFit& fit, const std::string& resultsPath);
