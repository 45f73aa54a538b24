// Lengths of the newer options, with a unit suffix: 12A, 1.2nm, 0.0012um.
#pragma once

#include <optional>
#include <string_view>

enum class LengthUnit { Angstrom, Nanometre, Micrometre };

// The length in the unit wanted, the number read by the program's one number reader; a plain
// number is in the unit given. A length in the unit wanted is not converted at all. Empty
// when the text is no number with an optional A, nm or um after it.
std::optional<double> ReadLength(std::string_view text, LengthUnit plain, LengthUnit wanted);
