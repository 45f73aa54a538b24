// Rounding done on decimal digits rather than on binary fractions, so that 0.3 cut or
// rounded at its first digit stays 0.3.
#pragma once

#include "ctf/graph_state.h"

// The decimal exponent p of a positive value as it prints with 15 significant digits
// (10^p <= value < 10^(p+1)).
int DecimalExponent(double value);
// The double nearest 10^exponent.
double PowerOfTen(int exponent);
// Takes x as the decimal number it prints as with 15 significant digits and rounds its
// magnitude at the decimal place 10^place, down (toward zero) or up; the sign is kept and
// the result is the double nearest the rounded decimal.
double RoundDecimalAtPlace(double x, int place, RoundDirection direction);
