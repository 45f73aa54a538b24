// Where the drawn CTF is zero: the first zero over frequency at one defocus, and the zero
// defoci over a defocus range at one frequency. Both are solved from the phase shift, not
// from samples: with u = g^2, chi = pi' * (a u^2 - df * lambda * u), a = Cs lambda^3 / 2
// (pi' the model's ten-digit pi), and the drawn S vanishes where chi = (k + n) * pi for an
// integer k, n given below. That is a quadratic in u, or a linear one in df.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/graph_kinds.h"

// n, in half turns: 1/2 for the amplitude CTF's cos(chi); phi / 180 + asin(W) / pi for the
// phase CTF, since sqrt(1 - W^2) sin x - W cos x = sin(x - asin W) holds exactly. So W = 0
// and W > 0 alike have closed-form zeros. phi enters by its exact remainder of a half turn,
// so that n lies in [-1/2, 1) and a tiny phi or W keeps every digit in the first zero's
// k + n. B and astigmatism move no zero of a 1-D curve.
double ZeroOffsetHalfTurns(const CtfExtension& extension, CtfKind kind);

// g (nm^-1) of the first zero with g > 0 at defocus df, none when S has no zero there (no
// Cs and no defocus: chi is 0 everywhere). The first zero in nm is its inverse.
std::optional<double> FirstZeroFrequency(const CtfCoefficients& c, const CtfExtension& extension,
                                         CtfKind kind, double df);

struct ZeroDefocusList {
    std::vector<double> defoci; // nm, ascending, all within [dfLow, dfHigh]
    bool complete = true;       // false when there were more than the limit (the lowest kept)
    long long count = 0;        // all of them in the range, listed or not: exact
    // false when chi reaches ResolvedHalfTurns in the range: then nothing is listed or counted.
    bool countable = true;
};

// The defoci at which the drawn CTF is zero at frequency g > 0. The zeros lie
// 1 / (lambda g^2) apart, so a high frequency over a wide range can give very many: at most
// `limit` are listed. A frequency of 0 gives none (chi is 0 at every defocus).
ZeroDefocusList ZeroDefoci(const CtfCoefficients& c, const CtfExtension& extension, CtfKind kind,
                           double g, double dfLow, double dfHigh, std::size_t limit);
