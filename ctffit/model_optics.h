// --model NAME: the voltage and spherical aberration of the catalogue's first model whose
// name holds NAME, found where the window finds its catalogue and only read. Values given on
// the command line stay.
#pragma once

#include "ctffit/fit_request.h"

// Throws Refusal when there is no catalogue, no such model, or its values are no numbers.
void ApplyModel(FitRequest& request);
