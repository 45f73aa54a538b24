// The extended model of the command line: amplitude contrast, a phase plate's shift, a
// B-factor envelope and astigmatism. All zero is the plain model, exactly.
#pragma once

struct CtfExtension {
    double amplitudeContrast = 0; // W, the amplitude-contrast fraction, 0 <= W < 1
    double phaseShift = 0;        // phi, degrees, taken from chi: S = sin(chi - phi - asin W)
    double bFactor = 0;           // B, A^2 (Eb = exp(-(B / 100) g^2 / 4), g in nm^-1)
    double astigmatism = 0;       // DZ, nm: the defocus spans df - DZ/2 to df + DZ/2
    double astigmatismAngle = 0;  // degrees from +x, counter-clockwise: where df + DZ/2 lies
    double thickness = 0;         // t, nm: the squared CTF averaged over the specimen's depth
};

// The fields in the order the options are checked and documented.
enum class ExtensionField {
    AmplitudeContrast,
    PhaseShift,
    BFactor,
    Astigmatism,
    AstigmatismAngle,
    Thickness
};
constexpr int ExtensionFieldCount = 6;

// "--amplitude-contrast", "--phase-shift", "--b-factor", "--astigmatism",
// "--astigmatism-angle", "--thickness".
const char* ExtensionOptionName(ExtensionField field);
double& ExtensionValue(CtfExtension& extension, ExtensionField field);

// phi reduced to [-180, 180] degrees; whole turns are removed exactly, so that 720 is no
// shift, -330 is 30, 350 is -10, a large shift keeps its fraction of a turn and a tiny one of
// either sign keeps all its digits.
double PhaseShiftDegrees(const CtfExtension& extension);

// True when W, phi, B or t differ from 0: the curves, samples and readouts of one mean defocus
// then leave the plain model. Astigmatism alone changes only the 2-D picture.
bool ExtendsCurves(const CtfExtension& extension);
