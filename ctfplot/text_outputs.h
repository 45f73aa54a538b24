// The samples as CSV, the readouts as JSON and as labelled lines, of the first curve and
// any compared one.
#pragma once

#include <span>
#include <string>

#include "ctfplot/curve_result.h"
#include "ctfplot/measured_fit.h"

std::string CsvText(std::span<const CurveResult> curves);
// With a measured fit, its values as the file stated them and as they were converted.
std::string JsonText(std::span<const CurveResult> curves,
                     const std::optional<MeasuredFit>& measuredFit = std::nullopt);
std::string ReadoutLines(std::span<const CurveResult> curves);
