// The coefficients of the start-up instrument (200 kV, Cs 1.2 mm, ...), which most cases of
// the computation's tests start from.
#pragma once

#include "ctf/ctf_evaluation.h"
#include "ctf/em_parameters.h"

inline CtfCoefficients DefaultCoefficients() {
    return DeriveCtfCoefficients(EmParametersRecord{});
}
