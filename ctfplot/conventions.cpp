/*
 * States the same conventions twice, as a table of fields and as a paragraph, both of them
 * constant. Neither is built from the other, and the formulas inside the texts repeat the
 * constants as digits. A change to the model's formula or constants therefore has to be made in
 * the table and in the paragraph.
 */
#include "ctfplot/conventions.h"

#include <numbers>

#include "ctf/ctf_evaluation.h"

namespace {

// The model's own constants, as DeriveCtfCoefficients uses them.
constexpr double WavelengthConstant = 0.03877;
// At 300 kV the formula gives 300 * (1 + 0.2934) = 388.02, whose root is 19.698, and so a
// wavelength of 0.001968 nm.
constexpr double RelativisticCoefficient = 0.000978;

// The factor sqrt(2) follows from the 1/e half width: a Gaussian exp(-x^2 / Delta^2) has a
// standard deviation of Delta / sqrt(2).
constexpr ConventionField Fields[] = {
    {"defocus_sign", "positive is underfocus", 0},
    {"chi", "pi' * (Cs * lambda^3 * g^4 / 2 - DF * lambda * g^2), radians", 0},
    {"model_pi", nullptr, ModelPi},
    {"ctf_formula", "T = 2 * E * S; squared 4 * E^2 * S^2", 0},
    {"ctf_scale", nullptr, 2},
    {"phase_ctf_s", "sqrt(1 - W^2) * sin(chi - phi) - W * cos(chi - phi) = sin(chi - phi - asin W)",
     0},
    {"amplitude_ctf_s", "cos(chi)", 0},
    {"focus_spread", "1/e half width: Ed = exp(-pi'^2 * lambda^2 * Delta^2 * g^4 / 4) at alpha 0",
     0},
    {"focus_spread_per_standard_deviation", nullptr, std::numbers::sqrt2},
    {"wavelength", "0.03877 / sqrt(Eo * (1 + 0.000978 * Eo)) nm, Eo in kV", 0},
    {"wavelength_constant_nm", nullptr, WavelengthConstant},
    {"wavelength_relativistic_per_kv", nullptr, RelativisticCoefficient},
    {"wavelength_below_exact", "about 3e-4 (2.1e-4 at 1000 kV to 3.2e-4 at 80 kV)", 0},
};

} // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const ConventionField> ConventionFields() {
    return Fields;
}

// The value at g = 0 follows from chi = 0 and phi = 0: S = sin(-asin W) = -W, and with E = 1
// there, T = -2 W.
std::string ConventionsParagraph() {
    return "Conventions: a positive defocus DF is an underfocus. chi = pi' (Cs lambda^3\n"
           "g^4/2 - DF lambda g^2), g the spatial frequency in nm^-1, pi' = 3.141592654\n"
           "(the model's ten-digit pi). The samples' ctf is T = 2 E sin(chi) (2 E cos(chi)\n"
           "with --amplitude), twice a textbook's sin(chi); squared, 4 E^2 sin(chi)^2. E =\n"
           "Ej Ed is the envelope; the focus spread Delta = Cc sqrt(4 (dI/I)^2 + (dV/V)^2 +\n"
           "(dE/Eo)^2) is the 1/e half width of the spread of focus (sqrt(2) standard\n"
           "deviations), so that Ed = exp(-pi'^2 lambda^2 Delta^2 g^4/4) at alpha 0. With\n"
           "--amplitude-contrast W and --phase-shift phi, sin(chi) becomes S = sqrt(1-W^2)\n"
           "sin(chi-phi) - W cos(chi-phi) = sin(chi-phi-asin W), so that W and a positive\n"
           "phi add to the contrast of an underfocus (T = -2 W at g = 0). The wavelength is\n"
           "0.03877 / sqrt(Eo (1 + 0.000978 Eo)) nm, Eo in kV: the program's constant,\n"
           "about 3e-4 below the exact relativistic value. --json gives these as the fields\n"
           "of \"conventions\".\n";
}
