#include "fit/ctf_fit.h"

#include "fit/band_score.h"
#include "fit/fit_model.h"
#include "fit/nelder_mead.h"
#include "fit/ring_band.h"
#include "fit/ring_envelope.h"
#include "fit/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr double Degree = std::numbers::pi / 180;
// The best few local maxima of the rotational search each get a 2-D refinement: astigmatism
// can move the best rotational peak by a ring, never past the next few.
constexpr int Candidates = 3;
// The astigmatism grid: half of U - V from this value, doubling up to the tolerance, at
// angles this far apart.
constexpr double FirstAstigmatismNm = 10;
constexpr double AstigmatismAngleStepDeg = 15;
// What the cosine must pass to be told from noise, in units of 1 / sqrt(fitted pixels): on
// pure noise the search reached 12 at most over a score of seeds, boxes and phase searches.
constexpr double NoiseScoreUnits = 16;
// Rings closer than this many frequency steps are not fitted (see ResolvedEnd).
constexpr double MinRingPeriodBins = 3;
// The fewest rings that must agree for a confident fit.
constexpr double FewestRings = 1.5;
// The second pass's weights stop growing at this agreement.
constexpr double MaxWeightedAgreement = 0.9;
// The rounds of the power's envelope measured under the fit and the fit refined under it.
constexpr int EnvelopeRounds = 4;

struct Candidate {
    double value = 0; // the objective: the score less the restraint
    FitModel model;
    int endBin = 0; // where the refinement's score ended
};

class Fitter {
  public:
    Fitter(const SpectrumBand& band, const FitSettings& settings)
        : band_(band), settings_(settings),
          terms_(MakeFitModelTerms(settings.voltageKv, settings.csMm, settings.amplitudeContrast)) {
    }

    ModelSums FittedSums(const FitModel& model) const {
        ModelSums sums;
        SumModel(band_, terms_, model, band_.fitEndBin, sums);
        return sums;
    }

    double Radial(const FitModel& model) const {
        ModelSums sums;
        SumRadialModel(band_, terms_, model, band_.fitEndBin, sums);
        return FitScore(band_, sums, band_.fitEndBin);
    }

    double Full(const FitModel& model, int endBin, const std::vector<double>& weights = {}) const {
        ModelSums sums;
        SumModel(band_, terms_, model, band_.fitEndBin, sums);
        return FitScore(band_, sums, endBin, weights);
    }

    // Per bin from firstBin to endBin: the cosine over a ring width on either side.
    std::vector<double> RingAgreement(const FitModel& model) const {
        ModelSums sums;
        SumModel(band_, terms_, model, band_.endBin, sums);
        const BinAgreement terms = AgreementTerms(band_, sums, band_.endBin);
        std::vector<double> agreement(std::size_t(band_.Bins()));
        for (int bin = band_.firstBin; bin < band_.endBin; ++bin) {
            int width = int(std::lround(RingPeriodBins(bin, model.meanNm)));
            width = std::clamp(width, 2, 3 * band_.halfWidth);
            agreement[std::size_t(bin - band_.firstBin)] =
                Cosine(band_, terms, std::max(band_.firstBin, bin - width),
                       std::min(band_.endBin, bin + width + 1));
        }
        return agreement;
    }

    // The second pass: every bin weighed as a matched filter by what the first fit's rings
    // say of its signal and noise. The data are divided by their RMS, so a bin of correlation
    // rho holds rings of amplitude rho in noise of variance 1 - rho^2: its weight is
    // amplitude / variance, so that radii of noise alone, which the normalisation raised to
    // the weight of the rest, no longer pull the astigmatism about. Under a measured envelope
    // the model already carries the amplitude, and weighing it in again would silence the
    // outer rings, which hold most of the astigmatism's phase. The refinement restarts from
    // the first pass's result.
    Candidate Reweighted(const Candidate& first) const {
        const std::vector<double> agreement = RingAgreement(first.model);
        const bool amplitudeInModel = !band_.envelope.empty();
        std::vector<double> weights(agreement.size());
        for (std::size_t j = 0; j < agreement.size(); ++j) {
            double rho = std::clamp(agreement[j], 0.0, MaxWeightedAgreement);
            weights[j] = (amplitudeInModel ? 1.0 : rho) / (1 - rho * rho);
        }
        const bool phase = settings_.searchPhaseShift;
        auto unpack = [phase](const std::vector<double>& p) {
            return FitModel{p[0], p[1], p[2], phase ? p[3] : 0.0};
        };
        auto objective = [&](const FitModel& m) {
            return -Full(m, first.endBin, weights) + Restraint(m);
        };
        const FitModel& m = first.model;
        std::vector<double> x{m.meanNm, m.astigmatismANm, m.astigmatismBNm};
        std::vector<double> steps{std::max(1.0, DefocusStep() / 8), 5, 5};
        if (phase) {
            x.push_back(m.phaseShiftRad);
            steps.push_back(2 * Degree);
        }
        // A second start from the first's end: the simplex can collapse early in 4-D.
        for (double shrink : {1.0, 0.25}) {
            for (double& s : steps)
                s *= shrink;
            x = MinimiseNelderMead(
                [&](const std::vector<double>& p) { return objective(unpack(p)); }, x, steps, 1e-9,
                800);
        }
        return {first.value, unpack(x), first.endBin};
    }

    // The argument t of the model in turns (one ring per turn) at frequency g, no astigmatism.
    double Turns(double g, double defocusNm) const {
        return terms_.wavelengthNm * g * g * (terms_.halfCsLambda2 * g * g - defocusNm);
    }

    // The rings of a defocus in steps of the spectrum at a bin.
    double RingPeriodBins(int bin, double defocusNm) const {
        double g = bin * band_.frequencyStep;
        double slope = terms_.wavelengthNm *
                       std::fabs(4 * terms_.halfCsLambda2 * g * g * g - 2 * defocusNm * g);
        return slope > 0 ? 1 / (slope * band_.frequencyStep) : 1e9;
    }

    std::vector<double> RingPeriods(double defocusNm) const {
        std::vector<double> periods(std::size_t(band_.Bins()));
        for (int j = 0; j < band_.Bins(); ++j)
            periods[std::size_t(j)] = RingPeriodBins(band_.firstBin + j, defocusNm);
        return periods;
    }

    // The end of the fitted bins where the rings of a defocus are still resolved: beyond it
    // the tiles' spectra blur them while the model, sampled at the pixels, aliases them.
    int ResolvedEnd(double defocusNm) const {
        const int fewest = band_.firstBin + 8;
        for (int bin = fewest; bin < band_.fitEndBin; ++bin)
            if (RingPeriodBins(bin, defocusNm) < MinRingPeriodBins) return bin;
        return band_.fitEndBin;
    }

    double Tolerance(const FitModel& model) const {
        return settings_.astigmatismToleranceNm > 0 ? settings_.astigmatismToleranceNm
                                                    : DefaultAstigmatismTolerance(model.meanNm);
    }

    // Nothing within the astigmatism's tolerance; beyond it, the square of the excess in
    // tolerances. Outside the defocus range, the square of the distance in search steps: the
    // simplex may not walk out of the range the user gave.
    double Restraint(const FitModel& model) const {
        double tolerance = Tolerance(model);
        double excess = 2 * std::hypot(model.astigmatismANm, model.astigmatismBNm) - tolerance;
        double astigmatism = excess > 0 ? (excess / tolerance) * (excess / tolerance) : 0.0;
        double outside = std::max({0.0, settings_.defocusMinNm - model.meanNm,
                                   model.meanNm - settings_.defocusMaxNm}) /
                         DefocusStep();
        return astigmatism + outside * outside;
    }

    double DefocusStep() const {
        if (settings_.defocusStepNm > 0) return settings_.defocusStepNm;
        // An eighth of a turn of the argument at the highest fitted frequency.
        double g = (band_.fitEndBin - 1) * band_.frequencyStep;
        return 1 / (8 * terms_.wavelengthNm * g * g);
    }

    std::vector<double> PhaseGrid() const {
        if (!settings_.searchPhaseShift) return {0.0};
        std::vector<double> phases;
        double span = settings_.phaseShiftMaxDeg - settings_.phaseShiftMinDeg;
        // The spectrum repeats every 180 degrees: a full period's end is its start.
        bool period = span >= 180;
        for (double p = settings_.phaseShiftMinDeg;
             period ? p < settings_.phaseShiftMinDeg + 180 : p <= settings_.phaseShiftMaxDeg + 1e-9;
             p += settings_.phaseShiftStepDeg)
            phases.push_back(p * Degree);
        return phases;
    }

    // The local maxima of the rotational score over the grid, best first, a few apart.
    std::vector<Candidate> Search() const {
        const double step = DefocusStep();
        const std::vector<double> phases = PhaseGrid();
        const int count =
            int(std::floor((settings_.defocusMaxNm - settings_.defocusMinNm) / step)) + 1;
        std::vector<Candidate> peaks;
        std::vector<double> scores(static_cast<std::size_t>(count));
        for (double phase : phases) {
            for (int i = 0; i < count; ++i)
                scores[std::size_t(i)] = Radial({settings_.defocusMinNm + i * step, 0, 0, phase});
            for (int i = 0; i < count; ++i) {
                double s = scores[std::size_t(i)];
                if ((i == 0 || s >= scores[std::size_t(i - 1)]) &&
                    (i == count - 1 || s >= scores[std::size_t(i + 1)]))
                    peaks.push_back({s, {settings_.defocusMinNm + i * step, 0, 0, phase}});
            }
        }
        std::sort(peaks.begin(), peaks.end(),
                  [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
        std::vector<Candidate> chosen;
        const double phaseStep = settings_.phaseShiftStepDeg * Degree;
        for (const Candidate& p : peaks) {
            bool apart = std::all_of(chosen.begin(), chosen.end(), [&](const Candidate& c) {
                return std::fabs(c.model.meanNm - p.model.meanNm) > 3 * step ||
                       std::fabs(c.model.phaseShiftRad - p.model.phaseShiftRad) > 1.5 * phaseStep;
            });
            if (apart) chosen.push_back(p);
            if (int(chosen.size()) == Candidates) break;
        }
        return chosen;
    }

    // The rotational peak sharpened, the astigmatism gridded, then everything refined in 2-D.
    Candidate Refine(const Candidate& start) const {
        const bool phase = settings_.searchPhaseShift;
        const double step = DefocusStep();
        FitModel model = start.model;
        {
            std::vector<double> x{model.meanNm}, steps{step / 2};
            if (phase) {
                x.push_back(model.phaseShiftRad);
                steps.push_back(settings_.phaseShiftStepDeg * Degree / 2);
            }
            x = MinimiseNelderMead(
                [&](const std::vector<double>& p) {
                    return -Radial({p[0], 0, 0, phase ? p[1] : 0.0});
                },
                x, steps, 1e-7, 200);
            model.meanNm = x[0];
            if (phase) model.phaseShiftRad = x[1];
        }

        const int end = ResolvedEnd(model.meanNm + Tolerance(model) / 2);
        auto objective = [&](const FitModel& m) { return -Full(m, end) + Restraint(m); };
        double best = objective(model);
        const FitModel centre = model;
        for (double half = FirstAstigmatismNm; 2 * half <= Tolerance(centre); half *= 2)
            for (double angle = 0; angle < 180; angle += AstigmatismAngleStepDeg) {
                FitModel trial = centre;
                trial.astigmatismANm = half * std::cos(2 * angle * Degree);
                trial.astigmatismBNm = half * std::sin(2 * angle * Degree);
                double value = objective(trial);
                if (value < best) {
                    best = value;
                    model = trial;
                }
            }

        auto unpack = [phase](const std::vector<double>& p) {
            return FitModel{p[0], p[1], p[2], phase ? p[3] : 0.0};
        };
        std::vector<double> x{model.meanNm, model.astigmatismANm, model.astigmatismBNm};
        std::vector<double> steps{std::max(2.0, step / 4), 10, 10};
        if (phase) {
            x.push_back(model.phaseShiftRad);
            steps.push_back(5 * Degree);
        }
        // Only to rank the candidates: the second pass refines the best one to the end.
        x = MinimiseNelderMead([&](const std::vector<double>& p) { return objective(unpack(p)); },
                               x, steps, 1e-6, 800);
        model = unpack(x);
        return {-objective(model), model, end};
    }

    void Describe(const FitModel& model, int endBin, FitResult& result) const {
        const double half = std::hypot(model.astigmatismANm, model.astigmatismBNm);
        result.defocusUNm = model.meanNm + half;
        result.defocusVNm = model.meanNm - half;
        double angle =
            half > 0 ? std::atan2(model.astigmatismBNm, model.astigmatismANm) / 2 / Degree : 0.0;
        result.angleDeg = std::fmod(angle + 360, 180);
        double phase = std::fmod(model.phaseShiftRad / Degree, 180);
        result.phaseShiftDeg = phase < 0 ? phase + 180 : phase;
        result.score = Full(model, endBin);

        ModelSums sums;
        SumModel(band_, terms_, model, band_.endBin, sums);
        const BinAgreement terms = AgreementTerms(band_, sums, band_.endBin);
        const int c = band_.box / 2;
        result.frequencyPerNm.assign(std::size_t(c + 1), 0.0);
        result.measuredAverage.assign(std::size_t(c + 1), 0.0);
        result.modelAverage.assign(std::size_t(c + 1), 0.0);
        result.ringAgreement.assign(std::size_t(c + 1), 0.0);
        for (int k = 0; k <= c; ++k)
            result.frequencyPerNm[std::size_t(k)] = k * band_.frequencyStep;
        double dataModel = 0, modelModel = 0, modelSquares = 0;
        int fittedPixels = 0;
        for (int bin = band_.firstBin; bin < band_.endBin; ++bin) {
            std::size_t j = std::size_t(bin - band_.firstBin);
            double n = band_.PixelsIn(bin);
            if (n == 0) continue;
            double measured = band_.dataSum[j] / n;
            result.measuredAverage[std::size_t(bin)] = measured;
            if (bin < endBin) {
                dataModel += n * measured * terms.filteredMean[j];
                modelModel += n * terms.filteredMean[j] * terms.filteredMean[j];
                modelSquares += terms.model[j];
                fittedPixels += int(n);
            }
        }
        const double averageScale = modelModel > 0 ? dataModel / modelModel : 0.0;
        for (int bin = band_.firstBin; bin < band_.endBin; ++bin)
            result.modelAverage[std::size_t(bin)] =
                averageScale * terms.filteredMean[std::size_t(bin - band_.firstBin)];

        // The fit resolution: where the rings stop agreeing, outwards from the first ring
        // that agrees; the bins before the first ring's end may lie below the threshold, as
        // the slow start of the band before the first zero often does.
        const std::vector<double> agreement = RingAgreement(model);
        const double g0 = band_.firstBin * band_.frequencyStep;
        int firstAgreeing = -1, lastAgreeing = band_.firstBin - 1;
        for (int bin = band_.firstBin; bin < band_.endBin; ++bin) {
            double a = agreement[std::size_t(bin - band_.firstBin)];
            result.ringAgreement[std::size_t(bin)] = a;
            if (firstAgreeing < 0 && a >= RingAgreementThreshold &&
                std::fabs(Turns(bin * band_.frequencyStep, model.meanNm) -
                          Turns(g0, model.meanNm)) <= 1)
                firstAgreeing = bin;
            if (firstAgreeing >= 0 && lastAgreeing == bin - 1 && a >= RingAgreementThreshold)
                lastAgreeing = bin;
            else if (firstAgreeing < 0)
                lastAgreeing = bin;
        }
        if (firstAgreeing < 0) lastAgreeing = band_.firstBin - 1;
        result.resolutionNm = 1 / (std::max(lastAgreeing, band_.firstBin) * band_.frequencyStep);

        const double rings = std::fabs(Turns(lastAgreeing * band_.frequencyStep, model.meanNm) -
                                       Turns(g0, model.meanNm));
        result.confident = lastAgreeing >= band_.firstBin && rings >= FewestRings &&
                           result.score * std::sqrt(double(fittedPixels)) >= NoiseScoreUnits;

        result.diagnostic.assign(std::size_t(band_.box) * std::size_t(band_.box), 0.0f);
        const float modelScale =
            modelSquares > 0 ? float(std::sqrt(fittedPixels / modelSquares)) : 0.0f;
        const ModelArgument argument = ArgumentOf(terms_, model);
        const int box = band_.box;
        for (int bin = band_.firstBin; bin < band_.endBin; ++bin) {
            std::size_t j = std::size_t(bin - band_.firstBin);
            for (int i = band_.binStart[j]; i < band_.binStart[j + 1]; ++i) {
                std::size_t p = std::size_t(i);
                float m = ModelAt(argument, band_.g2[p], band_.cos2[p], band_.sin2[p]);
                float v = modelScale * (float(terms.scale[j]) * m - float(terms.offset[j]));
                int index = band_.spectrumIndex[p];
                int kx = index % box - c, ky = index / box - c;
                int mirror = (c - ky) * box + (c - kx);
                // The pixel and its mirror image: one on each half.
                bool left = kx < 0;
                result.diagnostic[std::size_t(index)] = left ? band_.data[p] : v;
                result.diagnostic[std::size_t(mirror)] = left ? v : band_.data[p];
            }
        }
    }

  private:
    const SpectrumBand& band_;
    const FitSettings& settings_;
    FitModelTerms terms_;
};

} // namespace

double DefaultAstigmatismTolerance(double meanDefocusNm) {
    return std::max(500.0, 0.2 * meanDefocusNm);
}

FitResult FitCtf(const PowerSpectrum& spectrum, const FitSettings& settings) {
    if (!(settings.defocusMinNm > 0) || !(settings.defocusMaxNm > settings.defocusMinNm))
        throw std::invalid_argument(
            "the defocus range must run from a positive value to a larger one");
    if (settings.searchPhaseShift && (!(settings.phaseShiftStepDeg > 0) ||
                                      settings.phaseShiftMaxDeg < settings.phaseShiftMinDeg))
        throw std::invalid_argument("the phase-shift range must be ordered, with a positive step");
    const SpectrumBand band = PrepareBand(spectrum, settings);
    const Fitter fitter(band, settings);
    const std::vector<Candidate> starts = fitter.Search();
    // The search's steps are coarser than the blur's shift; the refinement sees the band
    // shifted for the best start's rings.
    const SpectrumBand shifted =
        ShiftedForBlur(band, fitter.RingPeriods(starts.empty() ? 0 : starts[0].model.meanNm));
    const Fitter refiner(shifted, settings);
    std::vector<Candidate> refined(starts.size());
    std::atomic<int> next{0};
    RunWorkers(settings.threads, int(starts.size()), [&](int) {
        for (int i = next++; i < int(starts.size()); i = next++)
            refined[std::size_t(i)] = refiner.Refine(starts[std::size_t(i)]);
        return 0;
    });
    const Candidate& best =
        *std::max_element(refined.begin(), refined.end(),
                          [](const Candidate& a, const Candidate& b) { return a.value < b.value; });
    Candidate final = refiner.Reweighted(best);
    // With the phase shift free, the power under its envelope, measured from the fit so far,
    // which the model describes exactly, takes the last refinements.
    if (settings.searchPhaseShift) {
        SpectrumBand power = PrepareBand(spectrum, settings, BandValues::Power);
        power.envelopeSlope = band.envelopeSlope;
        for (int round = 0; round < EnvelopeRounds; ++round) {
            const std::vector<double> periods = fitter.RingPeriods(final.model.meanNm);
            std::vector<double> envelope = RingEnvelope(
                power, Fitter(ShiftedForBlur(power, periods), settings).FittedSums(final.model));
            if (envelope.empty()) break;
            SetEnvelope(power, std::move(envelope));
            final = Fitter(ShiftedForBlur(power, periods), settings).Reweighted(final);
        }
    }
    FitResult result;
    refiner.Describe(final.model, final.endBin, result);
    return result;
}
