// The instrument of a script: the seven values of the graph dialogs, checked by their rules.
#pragma once

#include <string>

#include "ctf/ctf_evaluation.h"
#include "ctf/em_parameters.h"

struct Microscope {
    EmParametersRecord record; // the seven instrument values; the rest stays at start-up
    CtfCoefficients coefficients;
    std::string name; // the catalogue entry's name; empty for given values
};

// Throws pybind11::value_error with the dialog's warning on one line when a value breaks its
// field's rule.
Microscope MakeMicroscope(double eoKv, double alphaMrad, double csMm, double ccMm, double dIOverI,
                          double dVOverV, double dEEv);
