/*
 * Takes one micrograph from its path to a fit: it reads the image, settles the optics, narrows the
 * band, obtains a power spectrum and hands it to FitCtf. The order matters, since the Nyquist
 * limit and the spectrum's scale need the settled pixel size. The request stays untouched; its
 * settings are copied into the result and adjusted there, so a completed fit shows the values it
 * used. Failures come back as text in the result's error, while exceptions other than
 * std::invalid_argument pass on to the caller.
 */
#include "ctffit/fit_micrograph.h"

#include <algorithm>
#include <stdexcept>

#include "ctf/number_text.h"
#include "fit/ctf_fit.h"
#include "fit/tile_power.h"
#include "image/image_reader.h"

namespace {

// The run's value, else the STAR file's, else the header's or the field's common default.
double Settle(const std::optional<double>& run, const std::optional<double>& star, double other) {
    // Only absence falls through: a run value of 0 still wins over a STAR value of 2.7.
    return run.value_or(star.value_or(other));
}

// The amplitude spectrum RELION was given, as the power spectrum the fit works on.
PowerSpectrum GivenSpectrum(const Image& image, double pixelSizeNm) {
    // The width alone serves as the side, so Fit checks for a square image before calling this.
    PowerSpectrum spectrum{image.width, pixelSizeNm, {}, {}};
    spectrum.values.reserve(image.FrameSize());
    // Power is amplitude squared, so 3 becomes 9.
    for (std::size_t i = 0; i < image.FrameSize(); ++i)
        spectrum.values.push_back(image.pixels[i] * image.pixels[i]);
    return spectrum;
}

MicrographFit Fit(const MicrographInput& input, const RunOptics& run, const FitRequest& request,
                  int threads) {
    MicrographFit m;
    // Name and settings are filled in before the first return, so a failed result still carries
    // them.
    m.name = input.path;
    m.settings = request.settings;
    m.settings.threads = threads;
    // An input that already carries an error is passed on without opening its file.
    if (!input.error.empty()) {
        m.error = input.error;
        return m;
    }
    ImageFileContents contents = ReadImageFile(input.path);
    if (!contents.error.empty()) {
        m.error = contents.error;
        return m;
    }
    const Image& image = contents.image;
    m.optics.pixelSizeA = Settle(run.pixelSizeA, input.pixelSizeA, image.pixelSizeA);
    m.optics.voltageKv = Settle(run.voltageKv, input.voltageKv, Optics().voltageKv);
    m.optics.csMm = Settle(run.csMm, input.csMm, Optics().csMm);
    m.optics.amplitudeContrast =
        Settle(run.amplitudeContrast, input.amplitudeContrast, Optics().amplitudeContrast);
    // Written as a negation so that NaN is refused too; the test <= 0 would let it through.
    if (!(m.optics.pixelSizeA > 0)) {
        m.error = input.path + ": the file states no pixel size; give --pixel-size";
        return m;
    }
    // A reference into the result, so the changes below are what the caller gets back.
    FitSettings& s = m.settings;
    s.pixelSizeNm = m.optics.pixelSizeA / 10;
    s.voltageKv = m.optics.voltageKv;
    s.csMm = m.optics.csMm;
    s.amplitudeContrast = m.optics.amplitudeContrast;
    // Nothing finer than Nyquist, nor than the mask, is fitted.
    s.spacingHighNm =
        std::max({s.spacingHighNm, 2 * s.pixelSizeNm, request.resolutionMaxNm.value_or(0)});
    // The largest spacing is the strictest limit: 0.3 nm asked for, 0.4 at Nyquist with 0.2 nm
    // pixels and 0.5 from the mask settle at 0.5. Equal ends count as an empty band as well.
    if (s.spacingHighNm >= s.spacingLowNm) {
        m.error = input.path + ": the band fitted is empty: Nyquist (" +
                  FormatGeneral(2 * s.pixelSizeNm, 4) + " nm) is not finer than " +
                  FormatGeneral(s.spacingLowNm, 4) + " nm";
        return m;
    }
    if (request.givenSpectrum) {
        if (image.width != image.height || image.width % 2) {
            m.error = input.path + ": a given spectrum is square with an even side";
            return m;
        }
        // The given spectrum's side replaces the requested box before the fit reads the settings;
        // DrawSpectrum later compares the diagnostic's size with this box.
        s.box = image.width;
        m.fit = FitCtf(GivenSpectrum(image, s.pixelSizeNm), s);
        return m;
    }
    // At least one whole box has to fit in both directions. A given spectrum never gets here, as
    // its box is its own side.
    if (image.width < s.box || image.height < s.box) {
        m.error = input.path + ": " + std::to_string(image.width) + "x" +
                  std::to_string(image.height) + " pixels is smaller than the box (" +
                  std::to_string(s.box) + ")";
        return m;
    }
    PowerSpectrum spectrum = ComputePowerSpectrum(image, s.box, threads);
    spectrum.pixelSizeNm = s.pixelSizeNm; // the settled one, not only the header's
    m.fit = FitCtf(spectrum, s);
    return m;
}

} // namespace

MicrographFit FitMicrograph(const MicrographInput& input, const RunOptics& run,
                            const FitRequest& request, int threads) {
    // The spectrum and the fit refuse what they cannot work on; that is this file's failure.
    try {
        // A refusal may come from anywhere inside Fit, and the result being built there is lost
        // with it.
        return Fit(input, run, request, threads);
    } catch (const std::invalid_argument& refusal) {
        MicrographFit failed;
        failed.name = input.path;
        // These are the request's settings as they came, without the narrowed band or the settled
        // optics.
        failed.settings = request.settings;
        failed.error = input.path + ": " + refusal.what();
        return failed;
    }
}
