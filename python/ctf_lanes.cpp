// Compiled for AVX-512 with -ffp-contract=off (CMakeLists.txt): every multiply and add is the
// one written, as in the ctf library's own build.
#pragma GCC target("avx512f,avx512dq,fma")

#include "python/ctf_lanes.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "python/lane_math.h"

using namespace lane_math;

namespace {

// Comparing bit patterns is stricter than ==: 0.0 and -0.0 differ, while a NaN matches a NaN with
// the same bits.
bool SameBits(__m512d got, const double* expected) {
    alignas(64) double lanes[8];
    _mm512_store_pd(lanes, got);
    for (int lane = 0; lane < 8; ++lane)
        if (std::bit_cast<std::uint64_t>(lanes[lane]) !=
            std::bit_cast<std::uint64_t>(expected[lane]))
            return false;
    return true;
}

// Each of the lanes' values on the arguments is the library's.
template <__m512d (*Lanes)(__m512d)>
bool AllAgree(double (*library)(double), const std::vector<double>& arguments) {
    // A tail shorter than eight would go uncompared, but Arguments yields 2048 + 8 = 2056 values
    // per range, which is 257 full groups.
    for (std::size_t i = 0; i + 8 <= arguments.size(); i += 8) {
        double expected[8];
        for (int lane = 0; lane < 8; ++lane)
            expected[lane] = library(arguments[i + std::size_t(lane)]);
        if (!SameBits(Lanes(_mm512_loadu_pd(&arguments[i])), expected)) return false;
    }
    return true;
}

// Uniform arguments in each range, and every range's ends.
std::vector<double> Arguments(std::initializer_list<std::pair<double, double>> ranges) {
    // The fixed seed makes the check use the same arguments on each run, so its answer does not
    // vary between starts.
    std::mt19937_64 random(20261221);
    std::vector<double> arguments;
    for (const auto& [low, high] : ranges) {
        std::uniform_real_distribution<double> uniform(low, high);
        for (int i = 0; i < 2048; ++i)
            arguments.push_back(uniform(random));
        arguments.insert(arguments.end(), {low, high, std::nextafter(low, high),
                                           std::nextafter(high, low), -low, -high, 0.0, -0.0});
    }
    return arguments;
}

// Eight values from i on, read in a row (stride 1) or the one repeated (stride 0).
inline __m512d Load(StridedValues values, std::ptrdiff_t i) {
    // A repeated value reads one double only. The other branch reads i to i + 7, so the caller
    // must keep i + 8 within the row.
    if (values.stride == 0) return _mm512_set1_pd(*values.data);
    return _mm512_loadu_pd(values.data + i);
}

inline __m512d Set(double value) {
    return _mm512_set1_pd(value);
}

} // namespace

// True only if the three lane functions match the library bit for bit on all sampled arguments;
// the first group that differs ends the check. It is a sample, not a proof for every double.
bool LaneMathIsTheLibrarys() {
    const std::vector<double> exponents =
        Arguments({{-745.2, 709.8}, {-1, 1}, {-1e-10, 1e-10}, {-40, 0}});
    const std::vector<double> angles =
        Arguments({{-3, 3}, {-30, 30}, {-3000, 3000}, {-1e6, 1e6}, {-2e8, 2e8}});
    return AllAgree<Exp>(LibraryExp, exponents) && AllAgree<Sin>(LibrarySin, angles) &&
           AllAgree<Cos>(LibraryCos, angles);
}

// Handles full groups of eight and leaves the rest to the caller: for n = 20 it writes points 0 to
// 15 and returns 16. The second result tells whether the g and df values of those points were all
// finite.
LanesDone EvaluateLanes(const CurvePoints& curve, StridedValues g, StridedValues df,
                        std::ptrdiff_t n, double* envelope, double* ctf) {
    // EvaluateCtfTerms's products, left to right, with the leading factors of each taken once.
    const CtfCoefficients& c = curve.coefficients;
    const double lambda = c.wavelength;
    const double lambda2 = lambda * lambda;
    const double q02 = c.q0 * c.q0;
    const double delta2 = c.focusSpread * c.focusSpread;
    const double pi2 = ModelPi * ModelPi;
    // The grouping of these factors matters, because floating-point products round differently
    // when regrouped and the results would no longer match the scalar code bit for bit.
    const __m512d dFactor = Set(pi2 * lambda2 * q02 * delta2);
    const __m512d csLambda2 = Set(c.csNm * lambda2);
    const __m512d ejFactor = Set(-pi2 * q02);
    const __m512d edFactor = Set(-pi2 * lambda2 * delta2);
    const __m512d chiFactor = Set(0.5 * c.csNm * (lambda * lambda) * lambda);
    const __m512d one = Set(1);

    const CtfExtension& e = curve.extension;
    const bool extended = ExtendsCurves(e);
    const bool phase = curve.kind == CtfKind::Phase;
    const bool weighted = extended && phase;
    const bool square = curve.scale == ValueScale::Square;
    const __m512d bFactor = Set(-(e.bFactor / 100));
    const __m512d thicknessFactor = Set(std::numbers::pi * lambda);
    const __m512d factor = Set(curve.factor);

    const auto rowOrOne = [](StridedValues values) {
        return values.stride == 0 || values.stride == 1;
    };
    // Any other stride is declined with zero points done and nothing written.
    if (!rowOrOne(g) || !rowOrOne(df)) return {0, true};
    // What depends on g alone: worked out once for a run along which g repeats (a grid's
    // column of one frequency), as the same operations give the same doubles.
    struct FrequencyTerms {
        __m512d g, g2, d, csLambda2G2, ed, chiG4, bEnvelope, xi, sinc;
    };
    const auto frequencyTerms = [&](__m512d gi) __attribute__((always_inline)) {
        FrequencyTerms t{};
        t.g = gi;
        t.g2 = _mm512_mul_pd(gi, gi);
        const __m512d g4 = _mm512_mul_pd(t.g2, t.g2);
        t.d = _mm512_add_pd(one, _mm512_mul_pd(dFactor, t.g2));
        t.csLambda2G2 = _mm512_mul_pd(csLambda2, t.g2);
        t.ed = Exp(_mm512_div_pd(_mm512_mul_pd(edFactor, g4), _mm512_mul_pd(Set(4), t.d)));
        t.chiG4 = _mm512_mul_pd(chiFactor, g4);
        // BFactorEnvelope, for the extended model; a B of 0 would make it exactly 1.
        t.bEnvelope =
            e.bFactor != 0
                ? Exp(_mm512_div_pd(_mm512_mul_pd(_mm512_mul_pd(bFactor, gi), gi), Set(4)))
                : one;
        // Without thickness, xi and sinc keep the zeros from the initialiser, and the loop does
        // not read them.
        if (e.thickness != 0) {
            t.xi = _mm512_mul_pd(_mm512_mul_pd(_mm512_mul_pd(thicknessFactor, gi), gi),
                                 Set(e.thickness));
            // At g = 0 this is 0 / 0 and gives NaN; the blend in the loop replaces those lanes.
            t.sinc = _mm512_div_pd(Sin(t.xi), t.xi);
        }
        return t;
    };

    const std::ptrdiff_t whole = n - n % 8;
    __mmask8 notFinite = 0;
    // The loop, given the g-only terms of the eight points from i.
    const auto run = [&](auto termsAt) {
        for (std::ptrdiff_t i = 0; i < whole; i += 8) {
            const FrequencyTerms t = termsAt(i);
            const __m512d dfi = Load(df, i);
            // NaN (quiet or signalling) or an infinity of either sign.
            notFinite |= _mm512_fpclass_pd_mask(t.g, 0x99) | _mm512_fpclass_pd_mask(dfi, 0x99);
            const __m512d aberration = _mm512_sub_pd(t.csLambda2G2, dfi);
            // The aberration is multiplied in twice, one step at a time, rather than squared
            // first, which could round differently.
            __m512d ejArgument = _mm512_mul_pd(ejFactor, aberration);
            ejArgument = _mm512_mul_pd(ejArgument, aberration);
            ejArgument = _mm512_mul_pd(_mm512_mul_pd(ejArgument, Set(lambda2)), t.g2);
            const __m512d ej = Exp(_mm512_div_pd(ejArgument, t.d));
            const __m512d ed = t.ed;
            const __m512d chi = _mm512_mul_pd(
                Set(ModelPi),
                _mm512_sub_pd(t.chiG4, _mm512_mul_pd(_mm512_mul_pd(dfi, Set(lambda)), t.g2)));
            // S: sin chi, cos chi, or the extended model's weighted sum (ExtendedPhaseSine).
            __m512d s;
            // The sine and cosine weights count only for an extended phase curve; an extended
            // curve of the other kind still takes the plain cosine.
            if (!phase)
                s = Cos(chi);
            else if (!weighted)
                s = Sin(chi);
            else
                s = _mm512_sub_pd(_mm512_mul_pd(Set(curve.weights.sineWeight), Sin(chi)),
                                  _mm512_mul_pd(Set(curve.weights.cosineWeight), Cos(chi)));

            __m512d envelopes;
            __m512d ctfs;
            if (!extended) {
                // EvaluateCtf.
                if (!square) {
                    envelopes = _mm512_mul_pd(ej, ed);
                    ctfs = _mm512_mul_pd(envelopes, s);
                } else {
                    // Multiplied as ej, ej, ed, ed rather than as the square of ej * ed, whose
                    // last bit could differ. The extended branch below does square its coherence.
                    envelopes = _mm512_mul_pd(_mm512_mul_pd(_mm512_mul_pd(ej, ej), ed), ed);
                    ctfs = _mm512_mul_pd(_mm512_mul_pd(envelopes, s), s);
                }
            } else {
                // EvaluateExtendedCtf.
                __m512d coherence = _mm512_mul_pd(ej, ed);
                if (e.bFactor != 0) coherence = _mm512_mul_pd(coherence, t.bEnvelope);
                if (!square) {
                    envelopes = coherence;
                    ctfs = _mm512_mul_pd(coherence, s);
                } else {
                    envelopes = _mm512_mul_pd(coherence, coherence);
                    if (e.thickness == 0) {
                        ctfs = _mm512_mul_pd(_mm512_mul_pd(envelopes, s), s);
                    } else {
                        // ThicknessSquare: s^2 where xi is 0, else (1 - sinc) / 2 + sinc s s.
                        const __m512d spread =
                            _mm512_add_pd(_mm512_div_pd(_mm512_sub_pd(one, t.sinc), Set(2)),
                                          _mm512_mul_pd(_mm512_mul_pd(t.sinc, s), s));
                        // Lanes with xi = 0 take s * s, the limit as sinc goes to 1. Elsewhere,
                        // sinc = 0.5 and s = 1 give 0.25 + 0.5 = 0.75. A NaN xi compares false and
                        // so stays NaN.
                        const __mmask8 focus =
                            _mm512_cmp_pd_mask(t.xi, _mm512_setzero_pd(), _CMP_EQ_OQ);
                        ctfs = _mm512_mul_pd(
                            envelopes, _mm512_mask_blend_pd(focus, spread, _mm512_mul_pd(s, s)));
                    }
                }
            }
            // The absolute value comes before the scaling, so a negative factor still yields
            // negative values.
            if (curve.absolute) ctfs = Abs(ctfs);
            _mm512_storeu_pd(envelope + i, _mm512_mul_pd(factor, envelopes));
            _mm512_storeu_pd(ctf + i, _mm512_mul_pd(factor, ctfs));
        }
    };
    if (g.stride == 0) {
        // One value of g is read even when there is no full group, so g.data must point to a
        // double whatever n is.
        const FrequencyTerms repeated = frequencyTerms(Load(g, 0));
        run([&](std::ptrdiff_t) { return repeated; });
    } else {
        // Here g changes along the row, so its terms, with their exponentials and sine, are worked
        // out anew for each group.
        run([&](std::ptrdiff_t i)
                __attribute__((always_inline)) { return frequencyTerms(Load(g, i)); });
    }
    return {whole, notFinite == 0};
}
