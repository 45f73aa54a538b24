// The samples as CSV, the readouts as JSON and as labelled lines, of the first curve and
// any compared one.
#pragma once

#include <span>
#include <string>

#include "ctfplot/curve_result.h"

std::string CsvText(std::span<const CurveResult> curves);
std::string JsonText(std::span<const CurveResult> curves);
std::string ReadoutLines(std::span<const CurveResult> curves);
