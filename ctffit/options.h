// The command line of ctffit: one row an option, read by the parser and by the help text.
#pragma once

#include <span>
#include <string>

#include "ctffit/fit_request.h"

// Reads the arguments after the program name; throws Refusal.
FitRequest ParseCommandLine(std::span<char* const> arguments);
// The --help text.
std::string UsageText();
