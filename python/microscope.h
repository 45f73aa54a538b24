// The instrument of a script: the seven values of the graph dialogs, checked by their rules.
#pragma once

#include <string>

#include "ctf/ctf_evaluation.h"
#include "ctf/em_parameters.h"

struct Microscope {
    // The seven instrument values and their texts, as the caption of a graph shows them (a
    // catalogue entry's own texts; for given values see ValueText); the rest at start-up.
    EmParametersRecord record;
    CtfCoefficients coefficients;
    std::string name; // the catalogue entry's name as given; empty for given values
};

// The text a field shows for a value given in a script: the start-up text for the start-up
// value, else the shortest decimal that reads back as the value ("300", "0.0000005").
std::string ValueText(EmField field, double value);

// Throws pybind11::value_error with the dialog's warning on one line when a value breaks its
// field's rule.
Microscope MakeMicroscope(double eoKv, double alphaMrad, double csMm, double ccMm, double dIOverI,
                          double dVOverV, double dEEv);
