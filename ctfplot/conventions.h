// The conventions a user of the samples and readouts has to know, said once: as a paragraph
// of --help and as fields of the JSON a script can check.
#pragma once

#include <span>
#include <string>

// One JSON field: a text, or a number when text is null.
struct ConventionField {
    const char* key;
    const char* text;
    double number;
};

std::span<const ConventionField> ConventionFields();
// The paragraph of --help, wrapped to 79 columns.
std::string ConventionsParagraph();
