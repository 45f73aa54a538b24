// The options of a curve as a script gives them: the CTF kind, the display and the extended
// model, checked as ctfplot checks its options.
#pragma once

#include <string>

#include "ctf/ctf_extension.h"
#include "ctf/graph_kinds.h"

struct CurveChoice {
    CtfKind kind = CtfKind::Phase;
    ValueScale scale = ValueScale::Linear;
    bool absolute = false; // |T| over the linear display
    CtfExtension extension;
};

// kind "phase" or "amplitude", display "linear", "square" or "abs". Throws
// pybind11::value_error with ctfplot's refusal when a value breaks its limit or does not
// apply to the kind or the display.
CurveChoice ChooseCurve(const std::string& kind, const std::string& display,
                        double amplitudeContrast, double phaseShiftDeg, double bFactorA2,
                        double thicknessNm, double astigmatismNm = 0,
                        double astigmatismAngleDeg = 0);
