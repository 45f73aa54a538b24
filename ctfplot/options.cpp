/*
 * Turns the command line into a PlotRequest through one table: a row of Rows holds an option's
 * names, its value's name, its scope and the setter that stores it, and the help text is built
 * from the same rows. ParseCommandLine finds the row, checks that it may stand after --then, takes
 * the value and calls the setter, which writes to the request for the whole run or to the curve
 * added last. A setter throws Refusal on a value it rejects, and the request is then lost as a
 * whole. The measured fit is taken last, when the options are all known.
 */
#include "ctfplot/options.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>

#include "ctf/extension_rules.h"
#include "ctf/number_text.h"
#include "ctfplot/conventions.h"
#include "ctfplot/fit_input.h"
#include "ctfplot/length_text.h"
#include "ctfplot/refusal.h"
#include "ctfplot/sweep.h"

namespace {

constexpr int PictureSideLimit = 32767; // the largest coordinate the drawing passes on

// The text is kept as typed and is not parsed here. The row's address goes with it, which requires
// that the row come from the static table Rows and not from a copy that would end before the
// request does.
void SetFieldText(const OptionRow& row, PlotRequest&, CurveOptions& curve, std::string_view v) {
    curve.texts[row.field] = {std::string(v), &row};
    // The later of --defocus and --scherzer wins: "--scherzer --defocus 50" uses 50, the other
    // order uses the Scherzer defocus.
    if (row.field == EmField::Defocus) curve.scherzer = false;
}

void SetModel(const OptionRow&, PlotRequest&, CurveOptions& curve, std::string_view v) {
    curve.model = std::string(v);
}

// A defocus text given earlier stays in the curve; the flag is what marks it as replaced.
void SetScherzer(const OptionRow&, PlotRequest&, CurveOptions& curve, std::string_view) {
    curve.scherzer = true;
}

// A template, so that the table can hold a plain function pointer for each kind. --amplitude and
// --phase write the same member, so the last one given for a curve counts.
template <CtfKind Kind>
void SetCtfKind(const OptionRow&, PlotRequest&, CurveOptions& curve, std::string_view) {
    curve.ctfKind = Kind;
}

template <ValueScale Scale>
void SetValueScale(const OptionRow&, PlotRequest&, CurveOptions& curve, std::string_view) {
    curve.valueScale = Scale;
}

void SetGraph(const OptionRow& row, PlotRequest& request, CurveOptions&, std::string_view v) {
    if (v == "g") {
        request.graphKind = GraphKind::InverseFrequency;
    } else if (v == "df") {
        request.graphKind = GraphKind::Defocus;
    } else {
        throw Refusal(std::string(row.name) + " \"" + std::string(v) + "\": give g or df");
    }
}

// Reads one side of WIDTHxHEIGHT. At most five digits reach std::stoi, so it cannot overflow or
// throw; other text becomes 0 and fails the range test with the rest. "00512" gives 512, while
// "40000" passes the digit test and is refused by the limit. The refusal quotes the whole value,
// not just this side.
int PictureSide(const OptionRow& row, std::string_view all, std::string_view digits) {
    const bool plain = !digits.empty() && digits.size() <= 5 &&
                       digits.find_first_not_of("0123456789") == std::string_view::npos;
    const int side = plain ? std::stoi(std::string(digits)) : 0;
    if (side < 1 || side > PictureSideLimit)
        throw Refusal(std::string(row.name) + " \"" + std::string(all) +
                      "\": give WIDTHxHEIGHT in pixels, each from 1 to " +
                      std::to_string(PictureSideLimit));
    return side;
}

// Splits at the first x: "800x600" gives "800" and "600". Without an x the height is the empty
// text, which PictureSide refuses, and in "800x600x2" the height "600x2" fails its digit test.
void SetSize(const OptionRow& row, PlotRequest& request, CurveOptions&, std::string_view v) {
    const std::size_t x = v.find('x');
    request.width = PictureSide(row, v, v.substr(0, x));
    request.height = PictureSide(row, v, x == std::string_view::npos ? "" : v.substr(x + 1));
    // Tells a size that was asked for from the defaults, which differ from picture to picture.
    request.sizeGiven = true;
}

// Ignores case in the text but not in the suffix, which must therefore be written in lower case:
// "A.PNG" ends with ".png". The cast to unsigned char is needed because std::tolower is undefined
// for negative values, which bytes above 127 can be as plain char.
bool EndsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    const std::string_view end = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(end[i])) != suffix[i]) return false;
    return true;
}

void SetPicture(const OptionRow& row, PlotRequest& request, CurveOptions&, std::string_view v) {
    // Everything but .bmp is set to PNG, which covers standard output, where there is no ending to
    // go by. The check that follows refuses the remaining names.
    request.pictureFormat = EndsWith(v, ".bmp") ? PictureFormat::Bmp : PictureFormat::Png;
    if (!IsStandardOutput(std::string(v)) && !EndsWith(v, ".bmp") && !EndsWith(v, ".png"))
        throw Refusal(std::string(row.name) + " \"" + std::string(v) +
                      "\": the picture's name must end in .bmp or .png (or be - for a PNG "
                      "on standard output)");
    request.picturePath = std::string(v);
}

void CheckPng(const OptionRow& row, std::string_view v) {
    if (!IsStandardOutput(std::string(v)) && !EndsWith(v, ".png"))
        throw Refusal(std::string(row.name) + " \"" + std::string(v) +
                      "\": the picture's name must end in .png (or be - for standard output)");
}

void SetThon(const OptionRow& row, PlotRequest& request, CurveOptions&, std::string_view v) {
    CheckPng(row, v);
    request.thonPath = std::string(v);
}

void SetMap(const OptionRow& row, PlotRequest& request, CurveOptions&, std::string_view v) {
    CheckPng(row, v);
    request.mapPath = std::string(v);
}

// The text must be a number in full before ReadNumber sees it. CheckExtensionValue then applies
// the rule of the row's own field and answers with the refusal's wording, or with an empty string
// when the value may stand. The value goes to the current curve even for --astigmatism and its
// angle, whose Run scope keeps them ahead of --then and so in the first curve.
void SetExtension(const OptionRow& row, PlotRequest&, CurveOptions& curve, std::string_view v) {
    if (!IsWholeNumber(v))
        throw Refusal(std::string(row.name) + " \"" + std::string(v) + "\" is not a number");
    const double value = ReadNumber(v);
    const std::string refusal = CheckExtensionValue(row.extension, value);
    if (!refusal.empty()) throw Refusal(refusal + " (given \"" + std::string(v) + "\")");
    curve.extension[row.extension] = value;
}

std::string Given(const OptionRow& row, std::string_view v) {
    return std::string(row.name) + " \"" + std::string(v) + "\"";
}

// One matching ending is enough. The refusal lists the endings from the same argument the test
// uses, as in ".mrc, .tif, .tiff, .png", so the two cannot drift apart.
void CheckImageName(const OptionRow& row, std::string_view v,
                    std::initializer_list<std::string_view> endings) {
    for (std::string_view ending : endings)
        if (EndsWith(v, ending)) return;
    std::string list;
    for (std::string_view ending : endings) {
        if (!list.empty()) list += ", ";
        list += ending;
    }
    throw Refusal(Given(row, v) + ": the file's name must end in " + list);
}

void SetPsf(const OptionRow& row, PlotRequest& request, CurveOptions&, std::string_view v) {
    CheckPng(row, v);
    request.psfPath = std::string(v);
}

void SetMicrograph(const OptionRow& row, PlotRequest& request, CurveOptions&, std::string_view v) {
    CheckImageName(row, v, {".mrc", ".tif", ".tiff", ".png"});
    request.micrographPath = std::string(v);
}

// Unlike the output names, this input's name is not checked for its ending here.
void SetSpecimen(const OptionRow&, PlotRequest& request, CurveOptions&, std::string_view v) {
    request.specimenPath = std::string(v);
}

// The one setter that takes two values, called through applyPair instead of apply. The picture's
// name is checked before either is stored; the input's name is taken as it stands.
void SetSpectrum(const OptionRow& row, PlotRequest& request, std::string_view input,
                 std::string_view picture) {
    CheckPng(row, picture);
    request.spectrumInput = std::string(input);
    request.spectrumPath = std::string(picture);
}

// A number within [low, high], or refused with the limits in the option's unit.
double NumberIn(const OptionRow& row, std::string_view v, double low, double high,
                const char* unit) {
    // Text that is no number becomes NaN, which fails both comparisons below, so one refusal
    // serves for it and for a number out of range. Written as value < low || value > high, the
    // test would let NaN through.
    const double value = IsWholeNumber(v) ? ReadNumber(v) : std::nan("");
    if (!(value >= low && value <= high))
        throw Refusal(Given(row, v) + ": give a number of " + unit + " from " +
                      FormatGeneral(low, 6) + " to " + FormatGeneral(high, 6));
    return value;
}

void SetSeed(const OptionRow& row, PlotRequest& request, CurveOptions&, std::string_view v) {
    const bool digits =
        !v.empty() && v.size() <= 19 && v.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits) throw Refusal(Given(row, v) + ": give a whole number from 0 to 10^19 - 1");
    request.seed = std::stoull(std::string(v));
}

void SetSpecimenContrast(const OptionRow& row, PlotRequest& request, CurveOptions&,
                         std::string_view v) {
    request.specimenContrast = NumberIn(row, v, 0, 1, "radians (a weak phase)");
}

void SetDose(const OptionRow& row, PlotRequest& request, CurveOptions&, std::string_view v) {
    request.dose = NumberIn(row, v, 0, 1e6, "electrons per A^2");
}

// SetPixelSize spells these limits out in its refusal text, so a change here needs one there.
constexpr double SmallestPixelA = 0.01;
constexpr double LargestPixelA = 1000;

void SetPixelSize(const OptionRow& row, PlotRequest& request, CurveOptions&, std::string_view v) {
    const std::optional<double> a = ReadLength(v, LengthUnit::Angstrom, LengthUnit::Angstrom);
    // A text that is no length and a length outside the limits are refused alike; the negated form
    // of the test also catches NaN.
    if (!a || !(*a >= SmallestPixelA && *a <= LargestPixelA))
        throw Refusal(Given(row, v) + ": give a length from 0.01 to 1000 A (a plain number is A; "
                                      "or with A, nm or um after it)");
    request.pixelSizeA = *a;
}

// The refusal in SetBox states both limits in words of its own, to be changed along with them.
constexpr int SmallestBox = 16;
constexpr int LargestBox = 8192;

// Works as PictureSide does: at most five digits are converted, and other text becomes 0, which is
// below the smallest box. An odd size such as 513 is refused as well.
void SetBox(const OptionRow& row, PlotRequest& request, CurveOptions&, std::string_view v) {
    const bool digits =
        !v.empty() && v.size() <= 5 && v.find_first_not_of("0123456789") == std::string_view::npos;
    const int box = digits ? std::stoi(std::string(v)) : 0;
    if (box < SmallestBox || box > LargestBox || box % 2 != 0)
        throw Refusal(Given(row, v) + ": give an even number of pixels from 16 to 8192");
    request.box = box;
}

// Differs from SetExtension in reading a length with an optional unit. The result is in nanometres
// before the field's rule is applied, so 50 A is checked and stored as 5.
void SetThickness(const OptionRow& row, PlotRequest&, CurveOptions& curve, std::string_view v) {
    const std::optional<double> nm = ReadLength(v, LengthUnit::Nanometre, LengthUnit::Nanometre);
    if (!nm)
        throw Refusal(Given(row, v) + " is not a length (a plain number is nm; or give A, nm "
                                      "or um after it)");
    const std::string refusal = CheckExtensionValue(row.extension, *nm);
    if (!refusal.empty()) throw Refusal(refusal + " (given \"" + std::string(v) + "\")");
    curve.extension[row.extension] = *nm;
}

// Records the name without opening the file, so that --micrograph-name may come before or after
// it.
void SetFromStar(const OptionRow&, PlotRequest& request, CurveOptions&, std::string_view v) {
    request.fromStar = std::string(v);
}

void SetFromEstimator(const OptionRow&, PlotRequest& request, CurveOptions&, std::string_view v) {
    request.fromEstimator = std::string(v);
}

void SetMicrographName(const OptionRow&, PlotRequest& request, CurveOptions&, std::string_view v) {
    request.micrographName = std::string(v);
}

// ReadSweep takes the whole text apart, NAME included; the first curve's values are not touched
// here.
void SetSweep(const OptionRow&, PlotRequest& request, CurveOptions&, std::string_view v) {
    request.sweep = ReadSweep(v);
}

// For the outputs whose names may have whatever ending the user likes; an empty name is all that
// is refused here.
void CheckFileName(const OptionRow& row, std::string_view v) {
    if (v.empty()) throw Refusal(std::string(row.name) + " \"\": the file name is empty");
}

void SetCsv(const OptionRow& row, PlotRequest& request, CurveOptions&, std::string_view v) {
    CheckFileName(row, v);
    request.csvPath = std::string(v);
}

void SetJson(const OptionRow& row, PlotRequest& request, CurveOptions&, std::string_view v) {
    CheckFileName(row, v);
    request.jsonPath = std::string(v);
}

void SetQuiet(const OptionRow&, PlotRequest& request, CurveOptions&, std::string_view) {
    request.quiet = true;
}

// Kept in the request and not in a curve, unlike --square and --linear, because it applies to
// every curve drawn.
void SetAbsolute(const OptionRow&, PlotRequest& request, CurveOptions&, std::string_view) {
    request.absolute = true;
}

void SetDarkGrid(const OptionRow&, PlotRequest& request, CurveOptions&, std::string_view) {
    request.darkGrid = true;
}

// Sets a flag and does not stop the parsing, so a wrong option after --help is still refused.
// ParseCommandLine reads the flag once the loop is over.
void SetHelp(const OptionRow&, PlotRequest& request, CurveOptions&, std::string_view) {
    request.help = true;
}

void SetVersion(const OptionRow&, PlotRequest& request, CurveOptions&, std::string_view) {
    request.version = true;
}

void SetListModels(const OptionRow&, PlotRequest& request, CurveOptions&, std::string_view) {
    request.listModels = true;
}

// What a row's onlyFor can hold. ParseCommandLine does not look at it; in this file it just adds "
// (df)" or " (g)" to the option's help. An empty optional means that the option serves either
// graph.
constexpr std::optional<GraphKind> AnyGraph = std::nullopt;
constexpr std::optional<GraphKind> GGraph = GraphKind::InverseFrequency;
constexpr std::optional<GraphKind> DfGraph = GraphKind::Defocus;
using enum OptionScope;

// The order here is the order of the help text. A null valueName marks a flag without a value.
// Members are given by position, so a row that needs a late one fills those before it: the
// extension rows carry EmField::Eo merely to reach their extension, and --spectrum does so to
// reach its pair setter, with null as its plain one. Field and extension therefore mean something
// only together with the setter that reads them. Requests keep pointers to these rows, so the
// table must last for the whole run.
const OptionRow Rows[] = {
    {"--graph", nullptr, "g|df", Run, AnyGraph, SetGraph,
     "CTF against G^-1 (g, the default) or against the defocus (df)"},
    {"--model", nullptr, "NAME", Curve, AnyGraph, SetModel,
     "the instrument values of the first model in the catalogue whose name contains NAME "
     "(case-sensitive, as in EM Models; see --list-models)"},
    {"--eo", "--voltage", "KV", Curve, AnyGraph, SetFieldText, "accelerating voltage", EmField::Eo,
     "eo_kv"},
    {"--alpha", "--illumination-angle", "MRAD", Curve, AnyGraph, SetFieldText, "illumination angle",
     EmField::Alpha, "alpha_mrad"},
    {"--cs", "--spherical-aberration", "MM", Curve, AnyGraph, SetFieldText, "spherical aberration",
     EmField::Cs, "cs_mm"},
    {"--cc", "--chromatic-aberration", "MM", Curve, AnyGraph, SetFieldText, "chromatic aberration",
     EmField::Cc, "cc_mm"},
    {"--di-i", "--current-stability", "RATIO", Curve, AnyGraph, SetFieldText,
     "objective current stability dI/I", EmField::DIOverI, "di_over_i"},
    {"--dv-v", "--voltage-stability", "RATIO", Curve, AnyGraph, SetFieldText,
     "high-voltage stability dV/V", EmField::DVOverV, "dv_over_v"},
    {"--de", "--energy-spread", "EV", Curve, AnyGraph, SetFieldText, "energy spread", EmField::DE,
     "de_ev"},
    {"--defocus", nullptr, "NM", Curve, AnyGraph, SetFieldText,
     "defocus of the G^-1 graph, and of the readouts of either graph", EmField::Defocus,
     "defocus_nm"},
    {"--scherzer", nullptr, nullptr, Curve, GGraph, SetScherzer,
     "use the Scherzer defocus of Eo and Cs instead of --defocus"},
    {"--gmax", nullptr, "NM", FirstCurve, GGraph, SetFieldText,
     "smallest specimen frequency^-1 (right end of the axis)", EmField::GMax, "gmax_nm"},
    {"--gmin", nullptr, "NM", FirstCurve, GGraph, SetFieldText,
     "largest specimen frequency^-1 (left end of the axis)", EmField::GMin, "gmin_nm"},
    {"--spacing", "--specimen-spacing", "NM", Curve, DfGraph, SetFieldText,
     "specimen frequency^-1 of the DF graph", EmField::GInverse, "spacing_nm"},
    {"--dfmax", nullptr, "NM", FirstCurve, DfGraph, SetFieldText,
     "largest defocus (right end of the axis)", EmField::DfMax, "dfmax_nm"},
    {"--dfmin", nullptr, "NM", FirstCurve, DfGraph, SetFieldText,
     "smallest defocus (left end of the axis)", EmField::DfMin, "dfmin_nm"},
    {"--amplitude", nullptr, nullptr, Curve, AnyGraph, SetCtfKind<CtfKind::Amplitude>,
     "the amplitude CTF (cos) instead of the phase CTF (sin)"},
    {"--phase", nullptr, nullptr, Curve, AnyGraph, SetCtfKind<CtfKind::Phase>,
     "the phase CTF (the default)"},
    {"--amplitude-contrast", nullptr, "W", Curve, AnyGraph, SetExtension,
     "amplitude-contrast fraction, 0 <= W < 1: the phase CTF becomes "
     "sqrt(1-W^2) sin(chi-phi) - W cos(chi-phi) = sin(chi-phi-asin W), which adds to the "
     "contrast of an underfocus; default 0",
     EmField::Eo, "amplitude_contrast", ExtensionField::AmplitudeContrast},
    {"--phase-shift", nullptr, "DEG", Curve, AnyGraph, SetExtension,
     "a phase plate's shift phi taken from chi, in degrees (+90 in focus has the sign of an "
     "underfocus); default 0",
     EmField::Eo, "phase_shift_deg", ExtensionField::PhaseShift},
    {"--b-factor", nullptr, "A2", Curve, AnyGraph, SetExtension,
     "B-factor in A^2, B >= 0: the envelope is multiplied by exp(-(B/100) g^2 / 4), g in "
     "nm^-1; default 0",
     EmField::Eo, "b_factor_a2", ExtensionField::BFactor},
    {"--astigmatism", nullptr, "NM", Run, AnyGraph, SetExtension,
     "astigmatism DZ >= 0 of the Thon picture: the defocus at azimuth theta is "
     "df + (DZ/2) cos(2 (theta - angle)); the graphs and readouts keep the mean defocus df",
     EmField::Eo, "astigmatism_nm", ExtensionField::Astigmatism},
    {"--astigmatism-angle", nullptr, "DEG", Run, AnyGraph, SetExtension,
     "the azimuth of the largest defocus, counter-clockwise from +x; the rings lie closest "
     "to the centre there, so the ellipse's long axis is across it; default 0",
     EmField::Eo, "astigmatism_angle_deg", ExtensionField::AstigmatismAngle},
    {"--thickness", nullptr, "NM", Curve, AnyGraph, SetThickness,
     "the specimen's thickness t >= 0 (A, nm or um after the number; plain: nm): the squared "
     "CTF averaged over its depth, 1/2 (1 - sinc(xi) cos 2a), xi = pi lambda g^2 t, in the "
     "square display, its CSV, --thon, --spectrum's rings and --micrograph; refused with the "
     "linear and |T| displays, --map and --psf; default 0",
     EmField::Eo, "thickness_nm", ExtensionField::Thickness},
    {"--square", nullptr, nullptr, Curve, AnyGraph, SetValueScale<ValueScale::Square>,
     "plot T*T instead of T"},
    {"--linear", nullptr, nullptr, Curve, AnyGraph, SetValueScale<ValueScale::Linear>,
     "plot T (the default)"},
    {"--abs", nullptr, nullptr, Run, AnyGraph, SetAbsolute,
     "plot |T| from 0 to 2, the transfer of a phase-flipped image, for every curve"},
    {"--dark-grid", nullptr, nullptr, Run, AnyGraph, SetDarkGrid, "the dark grey grid"},
    {"--size", nullptr, "WxH", Run, AnyGraph, SetSize,
     "the size of every picture in pixels; defaults: the graph area 1148x875, --thon "
     "512x512, --map 800x600"},
    {"-o", "--output", "FILE", Run, AnyGraph, SetPicture,
     "the picture: .bmp (16 colours, as Save As writes it) or .png (as the window shows it)"},
    {"--thon", nullptr, "FILE.png", Run, AnyGraph, SetThon,
     "the Thon rings: CTF(gx, gy)^2 in grey (0 to 4 onto black to white), zero frequency in "
     "the centre, 1/Gmax at the middle of each edge"},
    {"--map", nullptr, "FILE.png", Run, AnyGraph, SetMap,
     "the CTF over the defocus (--dfmin at the bottom to --dfmax at the top) and the "
     "frequency (0 to 1/Gmax): blue negative, white zero, red positive, over -2..2"},
    {"--from-star", nullptr, "FILE", Run, AnyGraph, SetFromStar,
     "take the voltage, Cs, amplitude contrast, defocus U and V, angle and phase shift of a "
     "RELION STAR file's fit (Angstrom and degrees there), the first row's or that of "
     "--micrograph-name; options given keep their values"},
    {"--micrograph-name", nullptr, "NAME", Run, AnyGraph, SetMicrographName,
     "the row of --from-star whose rlnMicrographName is NAME (or ends in /NAME)"},
    {"--from-ctffind", nullptr, "FILE", Run, AnyGraph, SetFromEstimator,
     "the same from an estimator's text output: its first line of defocus 1, defocus 2 "
     "(Angstrom), azimuth (degrees) and phase shift (radians), and the voltage, Cs and "
     "amplitude contrast its comments state"},
    {"--psf", nullptr, "FILE.png", Run, AnyGraph, SetPsf,
     "the point-spread function: the inverse Fourier transform of the CTF over the Thon "
     "picture's frequencies (pixels of 1/(2/Gmax)), the point in the centre, grey 128 for zero "
     "and the same scale either side"},
    {"--micrograph", nullptr, "FILE.mrc|.tif|.png", Run, AnyGraph, SetMicrograph,
     "a simulated micrograph: a weak-phase specimen imaged through the CTF of every value "
     "given (astigmatism included), I = 1 + 2 F^-1[Phi E S], with shot noise at --dose; "
     "1024x1024 unless --size is given"},
    {"--specimen", nullptr, "FILE", Run, AnyGraph, SetSpecimen,
     "the micrograph's specimen, an image file (MRC, TIFF, PNG) taken as its phase "
     "(mean removed, scaled to --specimen-contrast); default: amorphous carbon"},
    {"--seed", nullptr, "N", Run, AnyGraph, SetSeed,
     "the seed of the carbon specimen and of the shot noise; default 1"},
    {"--specimen-contrast", nullptr, "RAD", Run, AnyGraph, SetSpecimenContrast,
     "the rms phase of the specimen, 0 to 1 radians; default 0.1"},
    {"--dose", nullptr, "E_PER_A2", Run, AnyGraph, SetDose,
     "electrons per A^2 of the micrograph, each pixel a Poisson count; 0 (the default): "
     "noiseless, each pixel the intensity I"},
    {"--pixel-size", nullptr, "A", Run, AnyGraph, SetPixelSize,
     "the pixel size of the micrograph (default 1 A), or of --spectrum's image in place of "
     "its header's; a plain number is A, or give A, nm or um after it"},
    {"--spectrum", nullptr, "IN FILE.png", Run, AnyGraph, nullptr,
     "the power spectrum of the image file IN (MRC, TIFF or PNG): the average of half-overlapping "
     "tile "
     "spectra, log-scaled, zero frequency in the centre; with instrument values given, the "
     "model's Thon rings over the left half",
     EmField::Eo, nullptr, ExtensionField::AmplitudeContrast, SetSpectrum},
    {"--box", nullptr, "N", Run, AnyGraph, SetBox,
     "the tile of --spectrum, an even number of pixels; default 512"},
    {"--sweep", nullptr, "NAME=FROM:TO:COUNT", Run, AnyGraph, SetSweep,
     "COUNT runs in one: the first curve's value option NAME (defocus, cs, b-factor, "
     "amplitude-contrast, phase-shift, thickness, ...) stepped evenly from FROM to TO; every "
     "output's name holds one %d or %03d for the frame's number, from 0, as in "
     "-o frame-%03d.png; each frame is the run of its own value, byte for byte"},
    {"--csv", nullptr, "FILE", Run, AnyGraph, SetCsv, "the 401 samples as plotted"},
    {"--json", nullptr, "FILE", Run, AnyGraph, SetJson, "the readouts and the inputs"},
    {"--quiet", nullptr, nullptr, Run, AnyGraph, SetQuiet, "no readout lines on standard output"},
    {"--list-models", nullptr, nullptr, Run, AnyGraph, SetListModels,
     "print the catalogue's model names, one a line in file order, and name the catalogue "
     "file on standard error"},
    {"--help", "-h", nullptr, Run, AnyGraph, SetHelp, "this text"},
    {"--version", nullptr, nullptr, Run, AnyGraph, SetVersion, "the program's name and version"},
};

// Has no row in Rows, since it opens a new curve instead of storing a value. NamesAnOption,
// ParseCommandLine and UsageText thus each deal with it by name.
constexpr const char* ThenOption = "--then";

// Compares whole names, so an abbreviation such as "--def" is not found. The first match wins,
// which means a name or alias used by two rows would hide the later one.
const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : Rows)
        if (name == row.name || (row.alias != nullptr && name == row.alias)) return &row;
    return nullptr;
}

// Before the first --then every scope passes. After it Curve options alone do: --thon gets the
// first refusal, and --gmax, a FirstCurve option, gets the one about the axes.
void CheckScope(const OptionRow& row, bool compared) {
    if (!compared || row.scope == Curve) return;
    if (row.scope == Run)
        throw Refusal(std::string(row.name) + " belongs to the whole run: give it before " +
                      ThenOption);
    throw Refusal(std::string(row.name) +
                  ": a compared curve is drawn on the first graph's "
                  "axes; give the range before " +
                  ThenOption);
}

// A value that is itself an option (--eo --quiet) is taken for a forgotten value, not for
// the value; a negative number or - is none.
bool NamesAnOption(std::string_view argument) {
    // Cut at "=" so that "--eo=200" is recognised as an option too; without one, npos makes substr
    // return the whole argument. "-500" and "-" match no row and so remain usable as values. A
    // value that does look like an option can still be given after "=", as in "--json=--csv",
    // since ParseCommandLine does not ask this function there.
    const std::size_t equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
    return argument == ThenOption || FindOption(argument.substr(0, equals)) != nullptr;
}

} // namespace

std::span<const OptionRow> OptionTable() {
    return Rows;
}

// Finds the option that sets a dialog field. The field alone would not do, because rows with other
// setters carry EmField::Eo as a filler; comparing the setter leaves those out.
const OptionRow& FieldOption(EmField field) {
    for (const OptionRow& row : Rows)
        if (row.apply == SetFieldText && row.field == field) return row;
    // Reached for a field that has no option; the function returns a reference, so it has to name
    // some row, and the first one is --graph.
    return Rows[0];
}

// The arguments must not include the program's name, which would be refused as an unexpected
// argument. The request has to start out with one curve, because options ahead of the first --then
// are stored in curves.back(). An option given twice is applied twice, in the order of the command
// line, so for a setter that assigns its value the later one counts.
PlotRequest ParseCommandLine(std::span<char* const> arguments) {
    PlotRequest request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == ThenOption) {
            if (request.curves.size() == MaxCurves)
                throw Refusal(std::string(ThenOption) + " can be given " +
                              std::to_string(MaxCurves - 1) + " times: one graph holds " +
                              std::to_string(MaxCurves) + " curves at most");
            // The new curve is not a copy of the one before it; it records just what is given from
            // here on.
            request.curves.emplace_back();
            continue;
        }
        // Splits at the first "=", and for names with two dashes alone: "--sweep=cs=1:2:5" has the
        // value "cs=1:2:5", while "-o=a.png" is looked up whole and refused as unknown.
        const std::size_t equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
        const OptionRow* row = FindOption(argument.substr(0, equals));
        if (row == nullptr)
            throw Refusal(argument.starts_with("-")
                              ? "unknown option " + std::string(argument) + " (see --help)"
                              : "unexpected argument \"" + std::string(argument) +
                                    "\" (see --help)");
        // More than one curve means that a --then has been read. This runs before the value is
        // taken, so a misplaced option is reported as such even when its value is missing.
        CheckScope(*row, request.curves.size() > 1);
        std::string_view value;
        if (row->valueName == nullptr) {
            // A flag is refused with "=" rather than read without it: "--quiet=0" would otherwise
            // switch quiet on.
            if (equals != argument.npos) throw Refusal(std::string(row->name) + " takes no value");
        } else if (equals != argument.npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size() && !NamesAnOption(arguments[i + 1])) {
            // Steps past the value, so that the loop does not take it for the next option.
            value = arguments[++i];
        } else {
            throw Refusal(std::string(row->name) + " needs a value: " + row->valueName);
        }
        CurveOptions& curve = request.curves.back();
        // Lists every option in the order given, run-wide ones and repeats included, under the
        // curve that was current at the time.
        curve.given.push_back(row);
        // Has to be asked first, as a row with a pair setter may have no plain one to call. The
        // second value is the argument after the first, so "--spectrum=in.mrc out.png" works like
        // the form with two separate arguments.
        if (row->applyPair != nullptr) {
            if (i + 1 >= arguments.size() || NamesAnOption(arguments[i + 1]))
                throw Refusal(std::string(row->name) + " needs two values: " + row->valueName);
            row->applyPair(*row, request, value, arguments[++i]);
        } else {
            row->apply(*row, request, curve, value);
        }
    }
    // Waits for the end of the loop because the fit must give way to values the user typed, and
    // those may come after the file's option. With --help it is skipped, so a measured-fit file
    // that cannot be read does not keep the help from being shown.
    if (!request.help) TakeMeasuredFit(request);
    return request;
}

namespace {

// Leaves 79 - 36 = 43 characters on each line for the help itself.
constexpr std::size_t HelpColumn = 36;
constexpr std::size_t LineWidth = 79;

// The option's names, then its help wrapped to the line width in the help column.
std::string UsageLine(std::string names, const std::string& help) {
    std::string text;
    // At least one blank must separate the names from the help. The --di-i row's names take 35
    // characters and share their line with it; those of --alpha take 36 and get a line to
    // themselves, with the help starting on the next.
    if (names.size() + 1 > HelpColumn) {
        text = names + "\n";
        names.clear();
    }
    // Pads short names to the help column; names cleared above become a line of blanks.
    names.resize(HelpColumn, ' ');
    std::string line = names;
    std::size_t start = 0;
    while (start < help.size()) {
        std::size_t end = help.find(' ', start);
        if (end == std::string::npos) end = help.size();
        const std::string word = help.substr(start, end - start);
        // A line longer than the column already holds a word, and the 1 stands for the blank
        // before the next. Without the first condition a word too long for the width would leave
        // an empty line ahead of it; as it is, such a word stays whole and runs over.
        if (line.size() > HelpColumn && line.size() + 1 + word.size() > LineWidth) {
            text += line + "\n";
            line = std::string(HelpColumn, ' ');
        }
        line += (line.size() > HelpColumn ? " " : "") + word;
        // After the last word this passes the end of the help, which ends the loop.
        start = end + 1;
    }
    return text + line + "\n";
}

} // namespace

std::string VersionText() {
    return std::string("ctfplot (orvalis) ") + PROGRAM_VERSION + "\n";
}

// The option list follows from Rows, so a new row appears in it by itself. The paragraphs around
// it are written by hand, and a change to the scopes, the default places of the catalogue or the
// exit status has to be carried into them.
std::string UsageText() {
    std::string text =
        "Usage: ctfplot [OPTION]... [--then OPTION...]\n"
        "Draws the contrast transfer function of a transmission electron microscope as\n"
        "the orvalis window draws it, without a display, and writes the picture, the\n"
        "samples and the readouts. Values not given take the start-up values of the\n"
        "dialogs and are checked as the dialog fields check them.\n\n";
    for (const OptionRow& row : Rows) {
        std::string names = std::string("  ") + row.name;
        if (row.alias != nullptr) names += std::string(", ") + row.alias;
        if (row.valueName != nullptr) names += std::string(" ") + row.valueName;
        std::string help = row.help;
        // The help is copied first because the row is constant and the graph's mark is added to
        // the text.
        if (row.onlyFor) help += row.onlyFor == GraphKind::Defocus ? " (df)" : " (g)";
        text += UsageLine(names, help);
    }
    text += UsageLine(std::string("  ") + ThenOption,
                      "the options that differ for the next curve, drawn over the first as "
                      "Compare Mode does; up to 7 times, each curve starting from the values "
                      "of the one before it. From the third curve on, each is drawn in a "
                      "colour of its own, and a legend under the caption names what differs "
                      "from the first");
    text += "\n--thon, --map, --psf, --micrograph and --spectrum's rings are of the first\n"
            "curve; --thon, --map and --psf take --gmax, and --map also --dfmin and\n"
            "--dfmax, whichever --graph is drawn. --amplitude-contrast, --phase-shift,\n"
            "--b-factor and --thickness may differ after --then. The micrograph and the\n"
            "spectrum show +y upwards, as MRC viewers do; the astigmatism angle is that of\n"
            "the larger defocus, counter-clockwise from +x.\n";
    // Appended apart: GCC 12 at -O3 warns of a false overlap in "\n" + std::string.
    text += "\n";
    text += ConventionsParagraph();
    text += "\nFILE may be - for standard output (a picture there is a PNG). Without\n"
            "--quiet and with nothing on standard output, the readouts are printed as\n"
            "labelled lines. Exit status: 0 when done, 2 when the input is refused (then\n"
            "nothing is written).\n";
    text += "\nOutputs appear whole or not at all: each is written without a name beside\n"
            "its target and takes the target's place once every output is complete, so a\n"
            "refused, failed or killed run leaves every file as it was. A link is followed\n"
            "to the file it names, which is replaced while the link stays; a link to\n"
            "nothing is refused. A file without any write permission is never replaced.\n"
            "A pipe or a device is written in place. A failed write to standard output is\n"
            "status 2 as well.\n";
    text += "\n--model and --list-models read data.ctf in the current folder, else\n"
            "$XDG_DATA_HOME/orvalis/data.ctf (~/.local/share/orvalis/data.ctf), else the\n"
            "installed share/orvalis/data.ctf; they only read it. The JSON gives the\n"
            "entry's whole name as model_entry. For --graph df, zero_defoci_nm lists at\n"
            "most the first 10000 zero defoci from --dfmin up; zero_defoci_count counts\n"
            "all of them.\n";
    return text;
}
