// exp, sin and cos of eight doubles at once that are the C library's own doubles, bit for
// bit: the same steps as its FMA versions (the ones it runs on a processor with AVX-512), the
// same constants and tables, the same fused operations, the same branches as lane masks. The
// lanes whose argument lies outside the ranges followed here (exp outside 2^-54 <= |x| < 512,
// sin and cos from 105414350 in magnitude on, NaN, infinities) are handed to the library one by
// one. Only for a file compiled for AVX-512 with -ffp-contract=off: every fused step is written
// out. LaneMathIsTheLibrarys (ctf_lanes.h) checks that the running library is this one.
#pragma once

// GCC 12 takes the intrinsics' own undefined starting values for uninitialised variables.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

#include <bit>
#include <cmath>
#include <cstdint>

#include "python/lane_math_tables.h"

namespace lane_math {

[[gnu::always_inline]] inline __m512d Constant(std::uint64_t bits) {
    return _mm512_set1_pd(std::bit_cast<double>(bits));
}

// The lanes of mask `slow` recomputed by the library's own function.
template <double (*Function)(double)>
inline __m512d ByLibrary(__m512d result, __m512d x, __mmask8 slow) {
    if (slow == 0) return result;
    alignas(64) double in[8];
    alignas(64) double out[8];
    _mm512_store_pd(in, x);
    _mm512_store_pd(out, result);
    for (int lane = 0; lane < 8; ++lane)
        if (slow & (1u << lane)) out[lane] = Function(in[lane]);
    return _mm512_load_pd(out);
}

[[gnu::always_inline]] inline double LibraryExp(double x) {
    return std::exp(x);
}
[[gnu::always_inline]] inline double LibrarySin(double x) {
    return std::sin(x);
}
[[gnu::always_inline]] inline double LibraryCos(double x) {
    return std::cos(x);
}

// exp(x) = 2^(k/128) * exp(r), r = x - k ln2/128 by a two-part ln2, exp(r) - 1 a polynomial.
[[gnu::always_inline]] inline __m512d Exp(__m512d x) {
    const __m512i bits = _mm512_castpd_si512(x);
    const __m512i top = _mm512_and_si512(_mm512_srli_epi64(bits, 52), _mm512_set1_epi64(0x7ff));
    const __mmask8 fast = _mm512_cmplt_epu64_mask(_mm512_sub_epi64(top, _mm512_set1_epi64(0x3c9)),
                                                  _mm512_set1_epi64(0x3f));
    const __m512d shift = Constant(0x4338000000000000);
    __m512d kd = _mm512_fmadd_pd(x, Constant(0x40671547652b82fe), shift);
    const __m512i ki = _mm512_castpd_si512(kd);
    kd = _mm512_sub_pd(kd, shift);
    __m512d r = _mm512_fmadd_pd(kd, Constant(0xbf762e42fefa0000), x);
    r = _mm512_fmadd_pd(kd, Constant(0xbd0cf79abc9e3b3a), r);
    // Each lane's pair (tail, scale less k << 45) of row k mod 128, read whole and
    // transposed: cheaper than two gathers.
    alignas(64) std::uint64_t row[8];
    _mm512_store_si512(row, _mm512_and_si512(ki, _mm512_set1_epi64(127)));
    const auto pair = [&](int lane) {
        return _mm_loadu_pd(reinterpret_cast<const double*>(ExpTable) + 2 * row[lane]);
    };
    const auto four = [&](int first) {
        __m512d lanes = _mm512_castpd128_pd512(pair(first));
        lanes = _mm512_insertf64x2(lanes, pair(first + 1), 1);
        lanes = _mm512_insertf64x2(lanes, pair(first + 2), 2);
        return _mm512_insertf64x2(lanes, pair(first + 3), 3);
    };
    const __m512d low = four(0);
    const __m512d high = four(4);
    const __m512d tail =
        _mm512_permutex2var_pd(low, _mm512_setr_epi64(0, 2, 4, 6, 8, 10, 12, 14), high);
    const __m512i scaleBits =
        _mm512_add_epi64(_mm512_castpd_si512(_mm512_permutex2var_pd(
                             low, _mm512_setr_epi64(1, 3, 5, 7, 9, 11, 13, 15), high)),
                         _mm512_slli_epi64(ki, 45));
    const __m512d p1 =
        _mm512_fmadd_pd(Constant(0x3fc555555555543c), r, Constant(0x3fdffffffffffdbd));
    const __m512d rt = _mm512_add_pd(r, tail);
    const __m512d r2 = _mm512_mul_pd(r, r);
    const __m512d p2 =
        _mm512_fmadd_pd(r, Constant(0x3f81111167a4d017), Constant(0x3fa55555cf172b91));
    const __m512d t = _mm512_fmadd_pd(p1, r2, rt);
    const __m512d tmp = _mm512_fmadd_pd(_mm512_mul_pd(r2, r2), p2, t);
    const __m512d scale = _mm512_castsi512_pd(scaleBits);
    return ByLibrary<LibraryExp>(_mm512_fmadd_pd(scale, tmp, scale), x, __mmask8(~fast));
}

[[gnu::always_inline]] inline __m512d Abs(__m512d x) {
    return _mm512_castsi512_pd(
        _mm512_and_si512(_mm512_castpd_si512(x), _mm512_set1_epi64(0x7fffffffffffffff)));
}

[[gnu::always_inline]] inline __m512d Negate(__m512d x, __mmask8 lanes) {
    const __m512i sign = _mm512_set1_epi64(std::int64_t(0x8000000000000000ull));
    return _mm512_castsi512_pd(
        _mm512_mask_xor_epi64(_mm512_castpd_si512(x), lanes, _mm512_castpd_si512(x), sign));
}

[[gnu::always_inline]] inline __m512d CopySign(__m512d magnitude, __m512d sign) {
    const __m512i mask = _mm512_set1_epi64(std::int64_t(0x8000000000000000ull));
    return _mm512_castsi512_pd(
        _mm512_or_si512(_mm512_andnot_si512(mask, _mm512_castpd_si512(magnitude)),
                        _mm512_and_si512(mask, _mm512_castpd_si512(sign))));
}

// The table row of |a| in [0, 0.86): |a| split into i/128 and the rest x, and the row's sin
// and cos of i/128, each a high double and its low part.
struct TableRow {
    __m512d x;
    __m512d sn, ssn, cs, ccs;
};
[[gnu::always_inline]] inline TableRow RowOf(__m512d absA) {
    const __m512d big = Constant(0x42c8000000000000);
    const __m512d u = _mm512_add_pd(absA, big);
    TableRow t;
    t.x = _mm512_sub_pd(absA, _mm512_sub_pd(u, big));
    // Eight rows of four read whole and transposed: cheaper than four gathers.
    alignas(64) std::uint64_t index[8];
    _mm512_store_si512(index, _mm512_castpd_si512(u));
    __m512d rows[4];
    for (int k = 0; k < 4; ++k) {
        const double* low =
            reinterpret_cast<const double*>(SinCosTable) + 4 * std::uint32_t(index[k]);
        const double* high =
            reinterpret_cast<const double*>(SinCosTable) + 4 * std::uint32_t(index[k + 4]);
        rows[k] = _mm512_insertf64x4(_mm512_castpd256_pd512(_mm256_loadu_pd(low)),
                                     _mm256_loadu_pd(high), 1);
    }
    const __m512d low01 = _mm512_unpacklo_pd(rows[0], rows[1]);
    const __m512d high01 = _mm512_unpackhi_pd(rows[0], rows[1]);
    const __m512d low23 = _mm512_unpacklo_pd(rows[2], rows[3]);
    const __m512d high23 = _mm512_unpackhi_pd(rows[2], rows[3]);
    const __m512i first = _mm512_setr_epi64(0, 1, 8, 9, 4, 5, 12, 13);
    const __m512i second = _mm512_setr_epi64(2, 3, 10, 11, 6, 7, 14, 15);
    t.sn = _mm512_permutex2var_pd(low01, first, low23);
    t.cs = _mm512_permutex2var_pd(low01, second, low23);
    t.ssn = _mm512_permutex2var_pd(high01, first, high23);
    t.ccs = _mm512_permutex2var_pd(high01, second, high23);
    return t;
}

// The odd and even polynomials of the rest x of a table row.
[[gnu::always_inline]] inline __m512d SinPolynomial(__m512d xx) {
    return _mm512_fmadd_pd(xx, Constant(0x3f811110e829872f), Constant(0xbfc5555555555515));
}
[[gnu::always_inline]] inline __m512d CosPolynomial(__m512d xx) {
    const __m512d q =
        _mm512_fmadd_pd(xx, Constant(0x3f56c16bedd9e239), Constant(0xbfa5555555555535));
    return _mm512_fmadd_pd(xx, q, Constant(0x3fe0000000000000));
}

// sin(a + da) for |a| <= pi/4 by the table row of |a|; below 0.126 by its series (both
// worked out: a branch on the lanes mispredicts more than the series costs).
[[gnu::always_inline]] inline __m512d SinOfReduced(__m512d a, __m512d da, __m512d absA,
                                                   const TableRow& t) {
    const __m512d dx = Negate(da, _mm512_cmp_pd_mask(a, _mm512_setzero_pd(), _CMP_LE_OQ));
    const __m512d xx = _mm512_mul_pd(t.x, t.x);
    __m512d s = _mm512_fmadd_pd(_mm512_mul_pd(t.x, xx), SinPolynomial(xx), dx);
    s = _mm512_add_pd(t.x, s);
    const __m512d c = _mm512_fmadd_pd(dx, t.x, _mm512_mul_pd(xx, CosPolynomial(xx)));
    __m512d cor = _mm512_fmadd_pd(s, t.ccs, t.ssn);
    cor = _mm512_fnmadd_pd(c, t.sn, cor);
    const __m512d byTable = CopySign(_mm512_add_pd(t.sn, _mm512_fmadd_pd(s, t.cs, cor)), a);
    const __mmask8 series = _mm512_cmp_pd_mask(absA, Constant(0x3fc020c49ba5e354), _CMP_LT_OQ);

    const __m512d aa = _mm512_mul_pd(a, a);
    __m512d p = _mm512_fmadd_pd(aa, Constant(0xbe5addffc2fcdf59), Constant(0x3ec71de27b9a7ed9));
    p = _mm512_fmadd_pd(aa, p, Constant(0xbf2a01a019db08b8));
    p = _mm512_fmadd_pd(aa, p, Constant(0x3f81111111110ece));
    p = _mm512_fmadd_pd(aa, p, Constant(0xbfc5555555555555));
    const __m512d w = _mm512_fmsub_pd(p, a, _mm512_mul_pd(da, Constant(0x3fe0000000000000)));
    return _mm512_mask_blend_pd(series, byTable, _mm512_add_pd(_mm512_fmadd_pd(aa, w, da), a));
}

// cos(a + da) for |a| <= pi/4 by the same row (the library folds da into the rest here).
[[gnu::always_inline]] inline __m512d CosOfReduced(__m512d a, __m512d da, const TableRow& t) {
    const __m512d dx = Negate(da, _mm512_cmp_pd_mask(a, _mm512_setzero_pd(), _CMP_LT_OQ));
    const __m512d x = _mm512_add_pd(t.x, dx);
    const __m512d xx = _mm512_mul_pd(x, x);
    const __m512d s = _mm512_fmadd_pd(_mm512_mul_pd(x, xx), SinPolynomial(xx), x);
    const __m512d c = _mm512_mul_pd(xx, CosPolynomial(xx));
    __m512d cor = _mm512_fnmadd_pd(s, t.ssn, t.ccs);
    cor = _mm512_fnmadd_pd(c, t.cs, cor);
    cor = _mm512_fnmadd_pd(s, t.sn, cor);
    return _mm512_add_pd(t.cs, cor);
}

// x = n pi/2 + a + da by a four-part pi/2, for the library's range 2.43 <= |x| < 10^8 (the
// high word of |x| in [0x400368fd, 0x419921fa]).
struct Reduced {
    __m512d a;
    __m512d da;
    __m512i quadrant;
};
[[gnu::always_inline]] inline Reduced Reduce(__m512d x) {
    const __m512d toInt = Constant(0x4338000000000000);
    const __m512d t = _mm512_fmadd_pd(x, Constant(0x3fe45f306dc9c883), toInt);
    const __m512d xn = _mm512_sub_pd(t, toInt);
    __m512d y = _mm512_fnmadd_pd(xn, Constant(0x3ff921fb58000000), x);
    y = _mm512_fnmadd_pd(xn, Constant(0xbe4dde973c000000), y);
    const __m512d pp3 = Constant(0xbc8cb3b398000000);
    const __m512d pp4 = Constant(0xbacd747f23e32ed7);
    const __m512d t2 = _mm512_fnmadd_pd(xn, pp3, y);
    const __m512d db = _mm512_fnmadd_pd(pp3, xn, _mm512_sub_pd(y, t2));
    const __m512d b = _mm512_fnmadd_pd(xn, pp4, t2);
    const __m512d db2 = _mm512_fnmadd_pd(xn, pp4, _mm512_sub_pd(t2, b));
    return {b, _mm512_add_pd(db, db2), _mm512_castpd_si512(t)};
}

[[gnu::always_inline]] inline __m512i HighWord(__m512d x) {
    return _mm512_and_si512(_mm512_srli_epi64(_mm512_castpd_si512(x), 32),
                            _mm512_set1_epi64(0x7fffffff));
}

// sin(a + da), by the cosine's table form on the lanes `odd` (a quarter turn on), negated on
// the lanes `negative` (a half turn on).
[[gnu::always_inline]] inline __m512d OfQuadrant(__m512d a, __m512d da, __mmask8 odd,
                                                 __mmask8 negative) {
    const __m512d absA = Abs(a);
    const TableRow row = RowOf(absA);
    const __m512d value =
        _mm512_mask_blend_pd(odd, SinOfReduced(a, da, absA, row), CosOfReduced(a, da, row));
    return Negate(value, negative);
}

[[gnu::always_inline]] inline __m512d Sin(__m512d x) {
    const __m512i high = HighWord(x);
    const auto below = [&](std::int64_t word) {
        return _mm512_cmplt_epi64_mask(high, _mm512_set1_epi64(word));
    };
    const __mmask8 tiny = below(0x3e500000);    // |x| < 2^-26: sin x is x
    const __mmask8 small = below(0x3feb6000);   // |x| < 0.855469: the table at x itself
    const __mmask8 middle = below(0x400368fd);  // |x| < 2.426265: cos(pi/2 - |x|)
    const __mmask8 reduced = below(0x419921fb); // |x| < 105414350: reduced by pi/2
    const Reduced r = Reduce(x);
    // The middle's pi/2 - |x| in two parts, the high part's sign given to the low one as cos
    // takes them.
    const __m512d absX = Abs(x);
    const __m512d fromQuarter = _mm512_sub_pd(Constant(0x3ff921fb54442d18), absX);
    __m512d a = _mm512_mask_blend_pd(middle, r.a, fromQuarter);
    a = _mm512_mask_blend_pd(small, a, x);
    __m512d da = _mm512_mask_blend_pd(middle, r.da, Constant(0x3c91a62633145c07));
    da = _mm512_maskz_mov_pd(__mmask8(reduced & ~small), da);
    // A zero in the lanes left to the library keeps their table rows inside the table.
    a = _mm512_maskz_mov_pd(reduced, a);
    const __mmask8 odd =
        __mmask8(_mm512_test_epi64_mask(r.quadrant, _mm512_set1_epi64(1)) & ~middle) |
        __mmask8(middle & ~small);
    const __mmask8 negative =
        __mmask8(_mm512_test_epi64_mask(r.quadrant, _mm512_set1_epi64(2)) & ~middle);
    __m512d value = OfQuadrant(a, da, odd, negative);
    value = _mm512_mask_mov_pd(value, __mmask8(middle & ~small), CopySign(value, x));
    value = _mm512_mask_mov_pd(value, tiny, x);
    return ByLibrary<LibrarySin>(value, x, __mmask8(~reduced));
}

[[gnu::always_inline]] inline __m512d Cos(__m512d x) {
    const __m512i high = HighWord(x);
    const auto below = [&](std::int64_t word) {
        return _mm512_cmplt_epi64_mask(high, _mm512_set1_epi64(word));
    };
    const __mmask8 tiny = below(0x3e400000);    // |x| < 2^-27: cos x is 1
    const __mmask8 small = below(0x3feb6000);   // |x| < 0.855469: the table at x itself
    const __mmask8 middle = below(0x400368fd);  // |x| < 2.426265: sin(pi/2 - |x|)
    const __mmask8 reduced = below(0x419921fb); // |x| < 105414350: reduced by pi/2
    const Reduced r = Reduce(x);
    const __m512i n = _mm512_add_epi64(r.quadrant, _mm512_set1_epi64(1));
    // The middle's pi/2 - |x| as a sum of two doubles.
    const __m512d hp1 = Constant(0x3c91a62633145c07);
    const __m512d y = _mm512_sub_pd(Constant(0x3ff921fb54442d18), Abs(x));
    const __m512d yHigh = _mm512_add_pd(y, hp1);
    const __m512d yLow = _mm512_add_pd(_mm512_sub_pd(y, yHigh), hp1);
    __m512d a = _mm512_mask_blend_pd(middle, r.a, yHigh);
    a = _mm512_mask_blend_pd(small, a, x);
    __m512d da = _mm512_mask_blend_pd(middle, r.da, yLow);
    da = _mm512_maskz_mov_pd(__mmask8(reduced & ~small), da);
    // A zero in the lanes left to the library keeps their table rows inside the table.
    a = _mm512_maskz_mov_pd(reduced, a);
    const __mmask8 odd =
        __mmask8(_mm512_test_epi64_mask(n, _mm512_set1_epi64(1)) & ~middle) | small;
    const __mmask8 negative = __mmask8(_mm512_test_epi64_mask(n, _mm512_set1_epi64(2)) & ~middle);
    __m512d value = OfQuadrant(a, da, odd, negative);
    value = _mm512_mask_mov_pd(value, tiny, _mm512_set1_pd(1));
    return ByLibrary<LibraryCos>(value, x, __mmask8(~reduced));
}

} // namespace lane_math
