// The seven value fields of the parameter dialog: their limits, warnings and defaults, by
// index 0 (Eo) to 6 (dE).
#pragma once

#include <string>

#include "catalogue/em_model_state.h"
#include "ctf/field_rules.h"

const FieldRule& ValueFieldRule(int index);
// The index of a value field's control id, -1 for any other id.
int ValueFieldIndex(int controlId);
// Whether the field keeps the text: its reading lies within the limits and it fits the 11
// characters a value text holds.
bool ValueFieldAccepts(int index, const std::string& text);
// The start-up text of the field's value, which every limit accepts.
const std::string& DefaultValueText(int index);
