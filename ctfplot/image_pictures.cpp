/*
 * Settles the size, pixel size and other values of each transform picture from the options given
 * or their defaults, then hands the work to the simulation, spectrum and encoder modules.
 * CheckImageOptions needs only the parsed request and so can run before any curve is set up.
 * FirstCurvePlaneCtf reads the shared record behind CurrentCurve, so it must be called after
 * SetUpCurve and before another curve replaces that record. The micrograph is returned as an Image
 * and written afterwards by WriteMicrographFile, while the other two pictures come back as PNG
 * bytes. Input that cannot be used ends in a Refusal.
 */
#include "ctfplot/image_pictures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ctf/em_parameters.h"
#include "ctf/number_text.h"
#include "ctfplot/curve_setup.h"
#include "ctfplot/memory_check.h"
#include "ctfplot/power_picture.h"
#include "ctfplot/refusal.h"
#include "ctfplot/thon_png.h"
#include "fit/tile_power.h"
#include "image/image_reader.h"
#include "image/mrc_writer.h"
#include "image/png_writer.h"
#include "image/tiff_writer.h"
#include "simulate/micrograph_simulation.h"
#include "simulate/point_spread.h"

namespace {

constexpr double DefaultPixelSizeA = 1;
constexpr double DefaultSpecimenContrast = 0.1;

// Presence alone counts: an option given with a value equal to its default is still refused when
// its picture is absent.
void RefuseWithout(bool given, bool picture, const char* option, const char* pictureOption) {
    if (given && !picture)
        throw Refusal(std::string(option) + " belongs to " + pictureOption + "; give it too");
}

// The values of a curve's own: a model, a field, the Scherzer focus or the extended model.
bool InstrumentValuesGiven(const CurveOptions& curve) {
    // A scherzer option explicitly set to false counts as not given, while a model, a text or an
    // extension field counts by being there.
    return curve.model || !curve.texts.empty() || curve.scherzer.value_or(false) ||
           !curve.extension.empty();
}

// The option serves only to label the message. The reader reports failure as text in its result,
// and it becomes a Refusal here, so callers never see a half-read image.
Image ReadImage(const std::string& option, const std::string& path) {
    ImageFileContents contents = ReadImageFile(path);
    if (!contents.error.empty()) throw Refusal(option + ": " + contents.error);
    // A member of a local is not moved implicitly on return; without std::move the image would be
    // copied.
    return std::move(contents.image);
}

// Only the name is lowered, so the ending has to be passed in lower case: "A.PNG" matches ".png".
bool NameEndsWith(const std::string& name, std::string_view ending) {
    if (name.size() < ending.size()) return false;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values, which bytes of non-ASCII names can be.
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - ending.size() + i])) !=
            ending[i])
            return false;
    return true;
}

// Counts stay counts; any other values are spread over the 16 bits.
Image SixteenBitGrey(const Image& image) {
    // The image must hold at least one pixel, since both iterators are dereferenced.
    const auto [low, high] = std::minmax_element(image.pixels.begin(), image.pixels.end());
    // One fraction or one value outside 0..65535 is enough to send the whole image through the
    // scaling below.
    const bool counts = *low >= 0 && *high <= 65535 &&
                        std::all_of(image.pixels.begin(), image.pixels.end(),
                                    [](float v) { return v == std::floor(v); });
    if (counts) return image;
    Image grey = image;
    // A flat image would divide zero by zero; a span of 1 makes all its pixels 0 instead. With
    // values from -1 to 3 the span is 4, and a pixel of 0 becomes round(1 / 4 * 65535) = 16384.
    const double span = *high > *low ? double(*high) - *low : 1;
    for (float& v : grey.pixels)
        v = float(std::round((double(v) - *low) / span * 65535));
    return grey;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

// Looks only at the front curve, as the pictures here show no other, so the request must hold at
// least one curve.
void CheckImageOptions(const PlotRequest& request) {
    const bool micrograph = request.micrographPath.has_value();
    RefuseWithout(request.specimenPath.has_value(), micrograph, "--specimen", "--micrograph");
    RefuseWithout(request.seed.has_value(), micrograph, "--seed", "--micrograph");
    RefuseWithout(request.specimenContrast.has_value(), micrograph, "--specimen-contrast",
                  "--micrograph");
    RefuseWithout(request.dose.has_value(), micrograph, "--dose", "--micrograph");
    RefuseWithout(request.box.has_value(), request.spectrumPath.has_value(), "--box", "--spectrum");
    // The pixel size serves two pictures, so either of them is enough to allow it.
    RefuseWithout(request.pixelSizeA.has_value(), micrograph || request.spectrumPath,
                  "--pixel-size", "--micrograph or --spectrum");
    if (request.seed && request.specimenPath)
        throw Refusal("--seed draws the carbon specimen; --specimen gives another: give one");
    if (request.curves.front().extension.contains(ExtensionField::Thickness) &&
        (request.mapPath || request.psfPath))
        throw Refusal(std::string("--thickness averages the squared CTF: ") +
                      (request.mapPath ? "--map" : "--psf") +
                      " draws the signed CTF, which has no thickness form");
    if (micrograph && request.curves.front().ctfKind == CtfKind::Amplitude)
        throw Refusal("--micrograph images a weak-phase specimen through the phase CTF: it "
                      "cannot be used with --amplitude");
}

// The values are passed by position, so their order has to follow that of PlaneCtf.
PlaneCtf FirstCurvePlaneCtf(const CtfExtension& extension) {
    return {CurrentCurve().graph.coefficients, extension, CurrentCurve().display.ctfKind,
            CurrentCurve().parameters.defocus};
}

// The request's width and height count only when sizeGiven is set; otherwise the picture is a
// square of the default side. The memory estimate starts from 18.0 so that the product is formed
// in double and cannot overflow int: 1000 x 1000 asks for 18,000,000.
std::string PsfFile(const PlotRequest& request, const PlaneCtf& ctf, const PictureRanges& ranges) {
    const int width = request.sizeGiven ? request.width : DefaultThonSide;
    const int height = request.sizeGiven ? request.height : DefaultThonSide;
    // The transform's arrays, the grey levels and their pixels.
    CheckMemoryFor(width, height, 18.0 * width * height);
    return ThonPng(ComputePointSpread(ctf, width, height, ranges.gHigh));
}

Image SimulatedMicrograph(const PlotRequest& request, const PlaneCtf& ctf) {
    MicrographSettings settings;
    // Declared outside the branch because settings.specimen points at it until SimulateMicrograph
    // has returned.
    Image specimen;
    if (request.specimenPath) {
        specimen = ReadImage("--specimen", *request.specimenPath);
        // With a specimen, --size can only confirm the specimen's own size; nothing is cropped or
        // scaled to fit.
        if (request.sizeGiven &&
            (request.width != specimen.width || request.height != specimen.height))
            throw Refusal("--specimen " + *request.specimenPath + " is " +
                          SizeText(specimen.width, specimen.height) + ", not the --size " +
                          SizeText(request.width, request.height) + " of the micrograph");
        settings.width = specimen.width;
        settings.height = specimen.height;
        settings.specimen = &specimen;
    } else {
        settings.width = request.sizeGiven ? request.width : DefaultMicrographSide;
        settings.height = request.sizeGiven ? request.height : DefaultMicrographSide;
    }
    // Tested after both branches, so a specimen one pixel wide is refused just as a requested size
    // is.
    if (settings.width < 2 || settings.height < 2)
        throw Refusal("--size " + SizeText(settings.width, settings.height) +
                      ": a micrograph has at least 2x2 pixels");
    // The option wins over the size stated by the specimen file, and the default of 1 is used when
    // neither gives a positive one.
    settings.pixelSizeA = request.pixelSizeA.value_or(specimen.pixelSizeA > 0 ? specimen.pixelSizeA
                                                                              : DefaultPixelSizeA);
    settings.doseEPerA2 = request.dose.value_or(0);
    // Without --seed the seed is the fixed value 1, not one that varies from run to run.
    settings.seed = request.seed.value_or(1);
    settings.contrast = request.specimenContrast.value_or(DefaultSpecimenContrast);
    // The real and the complex arrays of both transforms, the transfer and the image.
    CheckMemoryFor(settings.width, settings.height, 24.0 * settings.width * settings.height);
    return SimulateMicrograph(ctf, settings);
}

// The format follows the name the user asked for, while the bytes go to path, which may differ
// from it. Any ending other than the three tested gives an MRC file.
std::string WriteMicrographFile(const std::string& path, const std::string& name,
                                const Image& micrograph) {
    // Not flushed to the disk, as none of ctfplot's outputs is (output_files.h).
    constexpr AtomicFile::Sync sync = AtomicFile::Sync::None;
    if (NameEndsWith(name, ".png")) return WritePngFile(path, SixteenBitGrey(micrograph), 16, sync);
    if (NameEndsWith(name, ".tif") || NameEndsWith(name, ".tiff"))
        return WriteTiffFile(path, micrograph, TiffSamples::Float32, sync);
    return WriteMrcFile(path, micrograph, sync);
}

std::string SpectrumFile(const PlotRequest& request, const PlaneCtf& ctf) {
    Image image = ReadImage("--spectrum", *request.spectrumInput);
    // Has to come before the test below, so that --pixel-size can supply what the file lacks.
    if (request.pixelSizeA) image.pixelSizeA = *request.pixelSizeA;
    // Without instrument values the spectrum is drawn alone, and then a missing pixel size is no
    // obstacle.
    const bool model = InstrumentValuesGiven(request.curves.front());
    if (model && image.pixelSizeA <= 0)
        throw Refusal("--spectrum " + *request.spectrumInput +
                      ": the file states no pixel size for the model's rings; give --pixel-size");
    // The default box passes through the same test, so an image smaller than it is refused even
    // without --box.
    const int box = request.box.value_or(DefaultSpectrumBox);
    if (box > image.width || box > image.height)
        throw Refusal("--box " + std::to_string(box) + ": the image " + *request.spectrumInput +
                      " of " + SizeText(image.width, image.height) + " holds no tile that large");
    const PowerSpectrum spectrum = ComputePowerSpectrum(image, box);
    return ThonPng(SpectrumPicture(spectrum, model ? std::optional<PlaneCtf>(ctf) : std::nullopt));
}
