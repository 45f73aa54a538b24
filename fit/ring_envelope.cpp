#include "fit/ring_envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The spline's intervals over the fitted bins.
constexpr int RingIntervals = 3;
// The weight of the spline's second differences against the pixels': enough to keep a
// coefficient that the rings leave unfixed near its neighbours.
constexpr double Smoothness = 1e-4;
// Levenberg-Marquardt's steps at most.
constexpr int Iterations = 30;

// The four cubic B-splines that are non-zero at x, an interval's index plus [0, 1), from
// that index on.
void Bases(double x, int intervals, int& first, double b[4]) {
    first = std::clamp(int(std::floor(x)), 0, intervals - 1);
    double u = std::clamp(x - first, 0.0, 1.0);
    double v = 1 - u;
    b[0] = v * v * v / 6;
    b[1] = (3 * u * u * u - 6 * u * u + 4) / 6;
    b[2] = (-3 * u * u * u + 3 * u * u + 3 * u + 1) / 6;
    b[3] = u * u * u / 6;
}

// Solves a x = r (a n x n, row after row) in place by elimination with partial pivoting,
// x in r; false when a is singular.
bool SolveInPlace(std::vector<double>& a, std::vector<double>& r, int n) {
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(a[std::size_t(i * n + k)]) > std::fabs(a[std::size_t(pivot * n + k)]))
                pivot = i;
        if (!(std::fabs(a[std::size_t(pivot * n + k)]) > 0)) return false;
        if (pivot != k) {
            for (int c = 0; c < n; ++c)
                std::swap(a[std::size_t(k * n + c)], a[std::size_t(pivot * n + c)]);
            std::swap(r[std::size_t(k)], r[std::size_t(pivot)]);
        }
        for (int i = k + 1; i < n; ++i) {
            double f = a[std::size_t(i * n + k)] / a[std::size_t(k * n + k)];
            for (int c = k; c < n; ++c)
                a[std::size_t(i * n + c)] -= f * a[std::size_t(k * n + c)];
            r[std::size_t(i)] -= f * r[std::size_t(k)];
        }
    }
    for (int k = n - 1; k >= 0; --k) {
        double v = r[std::size_t(k)];
        for (int c = k + 1; c < n; ++c)
            v -= a[std::size_t(k * n + c)] * r[std::size_t(c)];
        r[std::size_t(k)] = v / a[std::size_t(k * n + k)];
    }
    return true;
}

} // namespace

std::vector<double> RingEnvelope(const SpectrumBand& band, const ModelSums& sums) {
    const int fitted = band.fitEndBin - band.firstBin;
    const int m = RingIntervals + 3; // the coefficients of ln E
    // The splines uniform in the logarithm of the radius, where a power law is a line and the
    // steep low frequencies get their share of knots.
    const double r0 = band.firstBin - 0.5, r1 = band.fitEndBin - 0.5;
    // Per bin, over its pixels: the filtered power F(P) against F(E S^2) = E S^2 - mu, mu the
    // mean of E S^2 over the bin's window.
    struct Bin {
        double weight = 0, pixels = 0, windowPixels = 0;
        double fp = 0, fps2 = 0, s2 = 0, s4 = 0; // sums of F(P), F(P) S^2, S^2, S^4
        int first = 0;
        double b[4] = {};
    };
    std::vector<Bin> bins(static_cast<std::size_t>(fitted));
    double totalWeight = 0;
    for (int j = 0; j < fitted; ++j) {
        std::size_t k = std::size_t(j);
        Bin& b = bins[k];
        b.pixels = band.PixelsIn(band.firstBin + j);
        const double rms = band.rms[k];
        if (b.pixels > 0 && rms > 0) b.weight = 1 / (rms * rms); // every radius alike
        b.fp = rms * band.dataSum[k];
        b.fps2 = rms * (band.dataSum[k] + sums.cross[k]) / 2;
        b.s2 = (b.pixels + sums.sum[k]) / 2;
        b.s4 = (b.pixels + 2 * sums.sum[k] + sums.squares[k]) / 4;
        const double r = band.firstBin + j;
        Bases(std::log(r / r0) / std::log(r1 / r0) * RingIntervals, RingIntervals, b.first, b.b);
        totalWeight += b.weight * b.pixels;
    }
    for (int j = 0; j < fitted; ++j) {
        int lo, hi;
        band.Window(band.firstBin + j, lo, hi);
        for (int i = lo; i < hi; ++i)
            bins[std::size_t(j)].windowPixels += bins[std::size_t(i - band.firstBin)].pixels;
    }
    if (!(totalWeight > 0)) return {};
    // Each pixel's misfit is of the order of 1 in the band's units.
    double pixels = 0;
    for (const Bin& b : bins)
        pixels += b.weight > 0 ? b.pixels : 0;
    const double penalty = Smoothness * pixels;

    auto lnEnvelope = [&](const Bin& b, const std::vector<double>& c) {
        double h = 0;
        for (int p = 0; p < 4; ++p)
            h += c[std::size_t(b.first + p)] * b.b[p];
        return std::min(h, 300.0);
    };
    // E per bin, mu per bin and, with derivatives, their gradients in the coefficients.
    struct State {
        std::vector<double> e, mu, de, dmu; // de, dmu: m per bin
    };
    auto evaluate = [&](const std::vector<double>& c, bool derivatives) {
        State s{std::vector<double>(bins.size()), std::vector<double>(bins.size()), {}, {}};
        if (derivatives) {
            s.de.assign(bins.size() * std::size_t(m), 0.0);
            s.dmu.assign(bins.size() * std::size_t(m), 0.0);
        }
        for (std::size_t j = 0; j < bins.size(); ++j) {
            s.e[j] = std::exp(lnEnvelope(bins[j], c));
            if (derivatives)
                for (int p = 0; p < 4; ++p)
                    s.de[j * std::size_t(m) + std::size_t(bins[j].first + p)] +=
                        s.e[j] * bins[j].b[p];
        }
        for (int j = 0; j < fitted; ++j) {
            int lo, hi;
            band.Window(band.firstBin + j, lo, hi);
            const Bin& b = bins[std::size_t(j)];
            if (!(b.windowPixels > 0)) continue;
            double mu = 0;
            for (int i = lo; i < hi; ++i) {
                std::size_t k = std::size_t(i - band.firstBin);
                mu += s.e[k] * bins[k].s2;
                if (derivatives)
                    for (int q = 0; q < m; ++q)
                        s.dmu[std::size_t(j) * std::size_t(m) + std::size_t(q)] +=
                            s.de[k * std::size_t(m) + std::size_t(q)] * bins[k].s2 / b.windowPixels;
            }
            s.mu[std::size_t(j)] = mu / b.windowPixels;
        }
        return s;
    };
    auto curvature = [&](const std::vector<double>& c, int i) {
        return c[std::size_t(i)] - 2 * c[std::size_t(i + 1)] + c[std::size_t(i + 2)];
    };
    // The squared misfit over the pixels, less the data's own sum of squares.
    auto cost = [&](const std::vector<double>& c) {
        const State s = evaluate(c, false);
        double total = 0;
        for (std::size_t j = 0; j < bins.size(); ++j) {
            const Bin& b = bins[j];
            double e = s.e[j], mu = s.mu[j];
            total += b.weight * (-2 * e * b.fps2 + 2 * mu * b.fp + e * e * b.s4 -
                                 2 * e * mu * b.s2 + b.pixels * mu * mu);
        }
        for (int i = 0; i + 2 < m; ++i)
            total += penalty * curvature(c, i) * curvature(c, i);
        return total;
    };
    // The start: the RMS of the filtered power where E S^2 swings from 0 to E, 2 sqrt 2 times
    // its RMS, at each coefficient's knot.
    std::vector<double> c(std::size_t(m), 0.0);
    for (int k = 0; k < m; ++k) {
        const double x = std::clamp(k - 1.0, 0.0, double(RingIntervals));
        const double r = r0 * std::pow(r1 / r0, x / RingIntervals);
        const int j = std::clamp(int(std::lround(r)) - band.firstBin, 0, fitted - 1);
        c[std::size_t(k)] = std::log(2 * std::numbers::sqrt2 * band.rms[std::size_t(j)]);
    }
    for (int k = 0; k < m; ++k)
        if (!std::isfinite(c[std::size_t(k)])) return {};

    // Gauss-Newton with Levenberg-Marquardt's damping.
    double damping = 1e-3, current = cost(c);
    for (int iteration = 0; iteration < Iterations; ++iteration) {
        const State s = evaluate(c, true);
        std::vector<double> a(std::size_t(m * m), 0.0), g(std::size_t(m), 0.0);
        for (std::size_t j = 0; j < bins.size(); ++j) {
            const Bin& b = bins[j];
            if (b.weight == 0) continue;
            const double e = s.e[j], mu = s.mu[j];
            const double ge = -b.fps2 + e * b.s4 - mu * b.s2;  // half d cost / d E
            const double gm = b.fp - e * b.s2 + b.pixels * mu; // half d cost / d mu
            const double* de = &s.de[j * std::size_t(m)];
            const double* dm = &s.dmu[j * std::size_t(m)];
            for (int p = 0; p < m; ++p) {
                g[std::size_t(p)] -= b.weight * (de[p] * ge + dm[p] * gm);
                for (int q = 0; q < m; ++q)
                    a[std::size_t(p * m + q)] +=
                        b.weight * (b.s4 * de[p] * de[q] - b.s2 * (de[p] * dm[q] + dm[p] * de[q]) +
                                    b.pixels * dm[p] * dm[q]);
            }
        }
        for (int i = 0; i + 2 < m; ++i) {
            const int idx[3] = {i, i + 1, i + 2};
            const double d[3] = {1, -2, 1};
            const double k = curvature(c, i);
            for (int p = 0; p < 3; ++p) {
                g[std::size_t(idx[p])] -= penalty * d[p] * k;
                for (int q = 0; q < 3; ++q)
                    a[std::size_t(idx[p] * m + idx[q])] += penalty * d[p] * d[q];
            }
        }
        bool better = false;
        while (!better && damping < 1e8) {
            std::vector<double> h = a, step = g;
            for (int i = 0; i < m; ++i)
                h[std::size_t(i * m + i)] *= 1 + damping;
            if (!SolveInPlace(h, step, m)) {
                damping *= 10;
                continue;
            }
            std::vector<double> trial = c;
            for (int i = 0; i < m; ++i)
                trial[std::size_t(i)] += step[std::size_t(i)];
            const double value = cost(trial);
            if (value < current) {
                better = true;
                c = trial;
                current = value;
                damping = std::max(damping / 10, 1e-9);
            } else {
                damping *= 10;
            }
        }
        if (!better) break;
    }

    std::vector<double> envelope(std::size_t(band.Bins()));
    for (int j = 0; j < band.Bins(); ++j)
        envelope[std::size_t(j)] =
            std::exp(lnEnvelope(bins[std::size_t(std::min(j, fitted - 1))], c));
    return envelope;
}

void SetEnvelope(SpectrumBand& band, std::vector<double> envelope) {
    band.envelope = std::move(envelope);
    const int bins = int(band.envelope.size());
    band.envelopeSlope.assign(std::size_t(bins), 0.0);
    for (int j = 0; j < bins; ++j) {
        int lo = std::max(0, j - 1), hi = std::min(bins - 1, j + 1);
        double a = band.envelope[std::size_t(lo)], b = band.envelope[std::size_t(hi)];
        if (hi > lo && a > 0 && b > 0)
            band.envelopeSlope[std::size_t(j)] = -std::log(b / a) / (hi - lo);
    }
}
