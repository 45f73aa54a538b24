/*
 * Ties each extension option to its field through one table, from which both the option's name and
 * its value are looked up, and tells whether the settings leave the plain model.
 */
#include "ctf/ctf_extension.h"

#include <cmath>

namespace {

struct FieldEntry {
    const char* option;
    double CtfExtension::*value;
};

// Indexed by ExtensionField, so the rows must keep the enumerators' order: AmplitudeContrast is
// row 0, Thickness row 5.
constexpr FieldEntry Fields[ExtensionFieldCount] = {
    {"--amplitude-contrast", &CtfExtension::amplitudeContrast},
    {"--phase-shift", &CtfExtension::phaseShift},
    {"--b-factor", &CtfExtension::bFactor},
    {"--astigmatism", &CtfExtension::astigmatism},
    {"--astigmatism-angle", &CtfExtension::astigmatismAngle},
    {"--thickness", &CtfExtension::thickness},
};

} // namespace

const char* ExtensionOptionName(ExtensionField field) {
    return Fields[static_cast<int>(field)].option;
}

// The reference points into the caller's extension, so assigning to it sets the field.
double& ExtensionValue(CtfExtension& extension, ExtensionField field) {
    return extension.*Fields[static_cast<int>(field)].value;
}

double PhaseShiftDegrees(const CtfExtension& extension) {
    // The remainder is exact, and a tiny shift of either sign stays itself.
    return std::remainder(extension.phaseShift, 360.0);
}

bool ExtendsCurves(const CtfExtension& extension) {
    return extension.amplitudeContrast != 0 || extension.phaseShift != 0 ||
           extension.bFactor != 0 || extension.thickness != 0;
}
