/*
 * Turns a script's option strings and numbers into one CurveChoice, or throws a Python ValueError
 * at the first value refused. The two strings are read first, then the numbers are copied into the
 * extension and a loop puts each field to the library's own rules, where an empty text means
 * accepted.
 */
#include "python/curve_options.h"

#include <pybind11/pybind11.h>

#include "ctf/extension_rules.h"

namespace py = pybind11;

namespace {

void Refuse(const std::string& refusal) {
    if (!refusal.empty()) throw py::value_error(refusal);
}

} // namespace

CurveChoice ChooseCurve(const std::string& kind, const std::string& display,
                        double amplitudeContrast, double phaseShiftDeg, double bFactorA2,
                        double thicknessNm, double astigmatismNm, double astigmatismAngleDeg) {
    CurveChoice choice;
    if (kind == "amplitude")
        choice.kind = CtfKind::Amplitude;
    else if (kind != "phase")
        throw py::value_error("kind=\"" + kind + "\": give \"phase\" or \"amplitude\"");
    if (display == "square")
        choice.scale = ValueScale::Square;
    else if (display == "abs")
        choice.absolute = true;
    else if (display != "linear")
        throw py::value_error("display=\"" + display +
                              "\": give \"linear\", \"square\" or \"abs\"");
    CtfExtension& e = choice.extension;
    e.amplitudeContrast = amplitudeContrast;
    e.phaseShift = phaseShiftDeg;
    e.bFactor = bFactorA2;
    e.thickness = thicknessNm;
    e.astigmatism = astigmatismNm;
    e.astigmatismAngle = astigmatismAngleDeg;
    // The kind is settled before this loop because the second check depends on it. A field of 0
    // counts as not given, so kind "amplitude" with a phase shift of 0 skips that check.
    for (int i = 0; i < ExtensionFieldCount; ++i) {
        const ExtensionField field = ExtensionField(i);
        Refuse(CheckExtensionValue(field, ExtensionValue(e, field)));
        // As ctfplot: the amplitude CTF refuses what shapes the phase CTF only, when given.
        if (ExtensionValue(e, field) != 0) Refuse(CheckExtensionKind(field, choice.kind));
    }
    return choice;
}
