// What the command line asks for: the run's settings and outputs, and the options of the
// first curve and of the curves compared with it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ctf/ctf_extension.h"
#include "ctf/em_parameters.h"
#include "ctf/graph_kinds.h"
#include "ctfplot/measured_fit.h"

struct OptionRow;

// A value text as given, and the option that gave it (for messages).
struct GivenText {
    std::string text;
    const OptionRow* option;
};

struct CurveOptions {
    std::optional<std::string> model;
    std::map<EmField, GivenText> texts;
    std::optional<bool> scherzer;
    std::optional<CtfKind> ctfKind;
    std::optional<ValueScale> valueScale;
    std::map<ExtensionField, double> extension; // the extended model's values given here
    std::vector<const OptionRow*> given;        // every option of this curve, in order
};

// Default: the graph area of the default window on a 1280 x 1024 screen (90% of it, less
// the frame, the menu bar and the icon bar's band).
constexpr int DefaultPictureWidth = 1148;
constexpr int DefaultPictureHeight = 875;

enum class PictureFormat { Png, Bmp };

// The defaults of the pictures of the extended model and of the images.
constexpr int DefaultThonSide = 512;
constexpr int DefaultMicrographSide = 1024;
constexpr int DefaultSpectrumBox = 512;
constexpr int DefaultMapWidth = 800;
constexpr int DefaultMapHeight = 600;

// --sweep: the option stepped and its steps.
struct SweepSpec {
    const OptionRow* row = nullptr;
    double from = 0;
    double to = 0;
    int count = 0;
};

struct PlotRequest {
    GraphKind graphKind = GraphKind::InverseFrequency;
    int width = DefaultPictureWidth;
    int height = DefaultPictureHeight;
    bool sizeGiven = false; // else each picture has its own default size
    std::optional<std::string> picturePath;
    PictureFormat pictureFormat = PictureFormat::Png; // a picture on standard output is a PNG
    std::optional<std::string> csvPath;
    std::optional<std::string> jsonPath;
    std::optional<std::string> thonPath;
    std::optional<std::string> mapPath;
    std::optional<std::string> psfPath;
    std::optional<std::string> micrographPath;
    std::optional<std::string> spectrumInput; // the image file whose spectrum is drawn
    std::optional<std::string> spectrumPath;
    // The simulated micrograph's specimen, dose and sampling; the spectrum's tiles.
    std::optional<std::string> specimenPath;
    std::optional<std::uint64_t> seed;
    std::optional<double> specimenContrast; // rms phase, radians
    std::optional<double> dose;             // electrons per A^2
    std::optional<double> pixelSizeA;
    std::optional<int> box;
    // A measured fit whose values the first curve takes.
    std::optional<std::string> fromStar;
    std::optional<std::string> fromEstimator;
    std::optional<std::string> micrographName;
    std::optional<MeasuredFit> measuredFit; // as read, for the JSON
    std::optional<SweepSpec> sweep;
    bool quiet = false;
    bool darkGrid = false;
    bool absolute = false; // |T| over the linear display
    bool help = false;
    bool version = false;
    bool listModels = false;
    std::vector<CurveOptions> curves{CurveOptions{}}; // the first, then the compared ones
};

// The first curve and those after each --then.
constexpr std::size_t MaxCurves = 8;

// The path that stands for standard output.
inline bool IsStandardOutput(const std::string& path) {
    return path == "-";
}
