// What the fit refuses, and the limits it sets itself.
#include "fit/ctf_fit.h"
#include "fit/tile_power.h"
#include "micrograph_simulation.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The lambda runs once, on the first call, so the tests share one simulated spectrum: defocus 1200
// nm, no astigmatism, box 256. It is const, and a test that wants to damage it has to take a copy.
const PowerSpectrum& Spectrum() {
    static const PowerSpectrum spectrum = [] {
        Simulation s;
        s.size = 512;
        s.defocusUNm = s.defocusVNm = 1200;
        return ComputePowerSpectrum(SimulateMicrograph(s), 256, 1);
    }();
    return spectrum;
}

// Settings that go with Spectrum(): the box must stay the 256 that spectrum was computed with, or
// a row below could be refused for the mismatch and not for its own change.
FitSettings Good() {
    FitSettings settings;
    settings.pixelSizeNm = 0.1;
    settings.box = 256;
    return settings;
}

TEST(CtfFitSettings, RefusesWhatCannotBeFitted) {
    struct Row {
        const char* name;
        std::function<void(FitSettings&, PowerSpectrum&)> change;
    } rows[] = {
        {"no pixel size", [](FitSettings&, PowerSpectrum& p) { p.pixelSizeNm = 0; }},
        {"values missing", [](FitSettings&, PowerSpectrum& p) { p.values.pop_back(); }},
        {"an odd box", [](FitSettings&, PowerSpectrum& p) { p.box = 255; }},
        {"the resolution range reversed",
         [](FitSettings& f, PowerSpectrum&) { f.spacingLowNm = 0.5, f.spacingHighNm = 3; }},
        {"a resolution range of a few steps",
         [](FitSettings& f, PowerSpectrum&) { f.spacingLowNm = 3, f.spacingHighNm = 2.5; }},
        {"no high-resolution end", [](FitSettings& f, PowerSpectrum&) { f.spacingHighNm = 0; }},
        {"the defocus range reversed",
         [](FitSettings& f, PowerSpectrum&) { f.defocusMinNm = 4000, f.defocusMaxNm = 1000; }},
        {"a defocus range from 0", [](FitSettings& f, PowerSpectrum&) { f.defocusMinNm = 0; }},
        {"a phase search without a step",
         [](FitSettings& f, PowerSpectrum&) {
             // The search is switched on too, so that the zero step belongs to a setting in use.
             f.searchPhaseShift = true, f.phaseShiftStepDeg = 0;
         }},
        {"a phase range reversed",
         [](FitSettings& f, PowerSpectrum&) {
             f.searchPhaseShift = true, f.phaseShiftMinDeg = 90, f.phaseShiftMaxDeg = 10;
         }},
    };
    for (const Row& row : rows) {
        // Fresh copies for each row, because change() edits both in place and one row's damage
        // must not reach the next.
        FitSettings settings = Good();
        PowerSpectrum spectrum = Spectrum();
        row.change(settings, spectrum);
        EXPECT_THROW(FitCtf(spectrum, settings), std::invalid_argument) << row.name;
    }
}

TEST(CtfFitSettings, AHighResolutionEndBeyondNyquistFitsToNyquist) {
    FitSettings settings = Good();
    settings.spacingHighNm = 0.05; // Nyquist is 0.2 nm
    FitResult r = FitCtf(Spectrum(), settings);
    EXPECT_NEAR((r.defocusUNm + r.defocusVNm) / 2, 1200, 6);
    // Half the box plus the zero frequency: 256 / 2 + 1 = 129 values, the last at 1 / (2 * 0.1 nm)
    // = 5 per nm.
    EXPECT_EQ(r.frequencyPerNm.size(), std::size_t(129));
    EXPECT_DOUBLE_EQ(r.frequencyPerNm.back(), 5.0);
    EXPECT_EQ(r.diagnostic.size(), std::size_t(256 * 256));
}

TEST(CtfFitSettings, ANarrowDefocusRangeKeepsTheFitInsideIt) {
    // The truth lies outside: the fit reports the best inside and does not vouch for it.
    FitSettings settings = Good();
    settings.defocusMinNm = 2500;
    settings.defocusMaxNm = 3500;
    FitResult r = FitCtf(Spectrum(), settings);
    // The bound is on the mean of the two defoci, with 1 nm of slack, since astigmatism can put
    // either one outside the range by itself.
    EXPECT_GE((r.defocusUNm + r.defocusVNm) / 2, 2500 - 1);
    EXPECT_LE((r.defocusUNm + r.defocusVNm) / 2, 3500 + 1);
    EXPECT_FALSE(r.confident);
}

} // namespace
