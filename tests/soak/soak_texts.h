// Texts the soak types into dialog fields: plausible values, hostile texts, random bytes
// and model names.
#pragma once

#include <string>
#include <vector>

#include "tests/soak/soak_random.h"

std::string RandomFieldText(SoakRandom& random);
// A model name for the combo box or the name field: a listed name, a part of one, a new
// name, or one the catalogue cannot hold.
std::string RandomModelName(SoakRandom& random, const std::vector<std::string>& listed);
// The text with its control and non-ASCII bytes written as \xNN, for the journal.
std::string Printable(const std::string& text);
