/*
 * Computes the relativistic electron wavelength and, from it, the fixed model terms, working in
 * double and narrowing to float only on storing.
 */
#include "fit/fit_model.h"

double RelativisticWavelengthNm(double voltageKv) {
    // CODATA 2018; h, e and c are exact by definition of the SI.
    const double h = 6.62607015e-34;
    const double m = 9.1093837015e-31;
    const double e = 1.602176634e-19;
    const double c = 299792458.0;
    const double eV = e * voltageKv * 1e3;
    return h / std::sqrt(2 * m * eV * (1 + eV / (2 * m * c * c))) * 1e9;
}

FitModelTerms MakeFitModelTerms(double voltageKv, double csMm, double amplitudeContrast) {
    const double lambda = RelativisticWavelengthNm(voltageKv);
    FitModelTerms terms;
    terms.wavelengthNm = float(lambda);
    // Cs goes from mm to nm: 2.7 mm at 300 kV (0.00197 nm) gives about 5.2 nm.
    terms.halfCsLambda2 = float(0.5 * csMm * 1e6 * lambda * lambda);
    terms.amplitudePhase = std::asin(amplitudeContrast);
    return terms;
}
