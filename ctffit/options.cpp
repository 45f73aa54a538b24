/*
 * Turns the arguments into a FitRequest and prints the help, both from the one table Options.
 * ParseCommandLine splits each argument into a name and a value, finds the row and calls its
 * setter, which checks the value and stores it. Rules that involve several options wait for
 * CheckTogether at the end, so the order of options on the command line does not matter to them.
 * Any complaint is thrown as a Refusal, and no half-filled request is returned.
 */
#include "ctffit/options.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <thread>

#include "ctf/number_text.h"
#include "ctffit/refusal.h"

namespace {

// One option. The setter is handed its own row so that its messages can name the option without
// repeating the text. valueName does two jobs: it is shown in the help, and when null it tells the
// parser not to take a value.
struct OptionRow {
    const char* name;
    const char* valueName; // nullptr for a switch
    void (*apply)(const OptionRow& row, FitRequest& request, std::string_view value);
    const char* help;
};

// Never returns, so the setters can go on after a failed check without an else. An odd box reads:
// --box "65": give an even number of pixels.
[[noreturn]] void Refuse(const OptionRow& row, std::string_view value, const std::string& what) {
    throw Refusal(std::string(row.name) + " \"" + std::string(value) + "\": " + what);
}

// Both bounds are included. Despite its name, IsWholeNumber is the test for fractions too, such as
// a Cs of 2.7: it asks whether the text as a whole is a number.
double Number(const OptionRow& row, std::string_view value, double low, double high) {
    if (!IsWholeNumber(value)) Refuse(row, value, "give a number");
    const double number = ReadNumber(value);
    // Written as a negated "inside" test because a NaN compares false with both bounds and so is
    // refused; "below or above" would let it pass.
    if (!(number >= low && number <= high))
        Refuse(row, value,
               "give a number from " + FormatGeneral(low, 6) + " to " + FormatGeneral(high, 6));
    return number;
}

// from_chars takes no leading space or plus sign and reports overflow as an error.
int Whole(const OptionRow& row, std::string_view value, int low, int high) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Comparing end with the end of the text refuses trailing characters: "12x" reads as 12 but
    // stops one short.
    if (error != std::errc() || end != value.data() + value.size() || number < low || number > high)
        Refuse(row, value,
               "give a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return number;
}

// The two ends in the order given. Which one must be larger is left to the setter, since spacings
// run downwards and defocus upwards.
struct Range {
    double from;
    double to;
};

// Splits at the first colon, so "3:0.5" gives from 3 and to 0.5. Both halves keep to the same
// limits, FROM is checked first, and a message quotes only the half at fault.
Range NumberRange(const OptionRow& row, std::string_view value, double low, double high) {
    const std::size_t colon = value.find(':');
    if (colon == std::string_view::npos) Refuse(row, value, "give FROM:TO");
    return {Number(row, value.substr(0, colon), low, high),
            Number(row, value.substr(colon + 1), low, high)};
}

// Checks only that a name is there, as "--json=" gives an empty one. Whether the place can be
// written is found out when the output is registered. A "-" passes through and stands for standard
// output.
std::string Path(const OptionRow& row, std::string_view value) {
    if (value.empty()) Refuse(row, value, "give a file name");
    return std::string(value);
}

void SetPixelSize(const OptionRow& row, FitRequest& r, std::string_view v) {
    r.pixelSizeA = Number(row, v, 0.05, 100);
}
void SetVoltage(const OptionRow& row, FitRequest& r, std::string_view v) {
    r.voltageKv = Number(row, v, 1, 3000);
}
void SetCs(const OptionRow& row, FitRequest& r, std::string_view v) {
    r.csMm = Number(row, v, 0, 100);
}
// The limit stays below 1, where no phase contrast would be left.
void SetAmplitudeContrast(const OptionRow& row, FitRequest& r, std::string_view v) {
    r.amplitudeContrast = Number(row, v, 0, 0.99);
}
void SetModel(const OptionRow& row, FitRequest& r, std::string_view v) {
    if (v.empty()) Refuse(row, v, "give a part of a model's name");
    r.model = std::string(v);
}
// Evenness is checked after the range, so 65 gets the message about even numbers and 63 the one
// about the range.
void SetBox(const OptionRow& row, FitRequest& r, std::string_view v) {
    const int box = Whole(row, v, 64, 4096);
    if (box % 2 != 0) Refuse(row, v, "give an even number of pixels");
    r.settings.box = box;
}
// Spacings shrink as resolution rises, so the low-resolution end comes first and is the larger
// number: 3:0.5 is accepted, 0.5:3 refused. Equal ends are refused too, as they leave no band.
void SetResolution(const OptionRow& row, FitRequest& r, std::string_view v) {
    const Range range = NumberRange(row, v, 0.01, 1000);
    if (range.from <= range.to) Refuse(row, v, "FROM is the larger spacing, TO the smaller");
    r.settings.spacingLowNm = range.from;
    r.settings.spacingHighNm = range.to;
}
// Kept beside the settings, not in them. It is not compared with the band here because a
// --resolution may still follow; CheckTogether does that.
void SetResolutionMax(const OptionRow& row, FitRequest& r, std::string_view v) {
    r.resolutionMaxNm = Number(row, v, 0.01, 1000);
}
// The opposite order to --resolution: 300:5000 runs from the smaller value to the larger, and
// equal ends are refused.
void SetDefocusRange(const OptionRow& row, FitRequest& r, std::string_view v) {
    const Range range = NumberRange(row, v, 1, 200000);
    if (range.from >= range.to) Refuse(row, v, "FROM is the smaller underfocus, TO the larger");
    r.settings.defocusMinNm = range.from;
    r.settings.defocusMaxNm = range.to;
}
void SetDefocusStep(const OptionRow& row, FitRequest& r, std::string_view v) {
    r.settings.defocusStepNm = Number(row, v, 0.1, 10000);
}
void SetAstigmatism(const OptionRow& row, FitRequest& r, std::string_view v) {
    r.settings.astigmatismToleranceNm = Number(row, v, 0, 10000);
}
// Giving the range is also what turns the search on; there is no separate switch.
void SetPhaseShift(const OptionRow& row, FitRequest& r, std::string_view v) {
    const Range range = NumberRange(row, v, 0, 360);
    if (range.from >= range.to) Refuse(row, v, "FROM is the smaller phase shift, TO the larger");
    r.settings.searchPhaseShift = true;
    r.settings.phaseShiftMinDeg = range.from;
    r.settings.phaseShiftMaxDeg = range.to;
}
void SetThreads(const OptionRow& row, FitRequest& r, std::string_view v) {
    r.settings.threads = Whole(row, v, 1, 1024);
}
// Both numbers are at least 1 and K is at most N. ListInputs depends on this: it starts at K - 1,
// which must not wrap below zero, and steps by N, which must not be zero. "3/10" is stored as
// index 3, count 10, while "11/10" is refused.
void SetShard(const OptionRow& row, FitRequest& r, std::string_view v) {
    const std::size_t slash = v.find('/');
    if (slash == std::string_view::npos) Refuse(row, v, "give K/N, as 3/10");
    const int count = Whole(row, v.substr(slash + 1), 1, 1000000);
    const int index = Whole(row, v.substr(0, slash), 1, 1000000);
    if (index > count) Refuse(row, v, "K runs from 1 to N");
    r.shard = {index, count};
}
void SetJson(const OptionRow& row, FitRequest& r, std::string_view v) {
    r.jsonPath = Path(row, v);
}
void SetStar(const OptionRow& row, FitRequest& r, std::string_view v) {
    r.starPath = Path(row, v);
}
// Outputs of one file per micrograph, or of several files: standard output cannot hold them.
std::string FilePath(const OptionRow& row, std::string_view value) {
    // Tested before Path, which would accept "-".
    if (value == "-") Refuse(row, value, "give a file or a folder, not standard output");
    return Path(row, value);
}
void SetText(const OptionRow& row, FitRequest& r, std::string_view v) {
    r.textPath = FilePath(row, v);
}
void SetDiagnostic(const OptionRow& row, FitRequest& r, std::string_view v) {
    r.diagnosticPath = FilePath(row, v);
}
// The switches ignore their row and value; the parser hands them an empty one.
void SetMerge(const OptionRow&, FitRequest& r, std::string_view) {
    r.merge = true;
}
void SetRelion(const OptionRow&, FitRequest& r, std::string_view) {
    r.relion = true;
}
void SetGivenSpectrum(const OptionRow&, FitRequest& r, std::string_view) {
    r.givenSpectrum = true;
}
void SetQuiet(const OptionRow&, FitRequest& r, std::string_view) {
    r.quiet = true;
}
void SetHelp(const OptionRow&, FitRequest& r, std::string_view) {
    r.help = true;
}
void SetVersion(const OptionRow&, FitRequest& r, std::string_view) {
    r.version = true;
}

// The order here is the order of the help. A new option needs a setter and a row, nothing in the
// parser. The defaults in the help are only words: those for voltage, Cs and amplitude contrast
// repeat the initial values in Optics and must be changed along with them.
constexpr OptionRow Options[] = {
    {"--pixel-size", "A", SetPixelSize, "pixel size in Angstrom (default: the file's header)"},
    {"--voltage", "KV", SetVoltage, "acceleration voltage in kV (default 300)"},
    {"--cs", "MM", SetCs, "spherical aberration in mm (default 2.7)"},
    {"--amplitude-contrast", "W", SetAmplitudeContrast,
     "amplitude contrast fraction (default 0.07)"},
    {"--model", "NAME", SetModel,
     "voltage and Cs of the catalogue's first model whose name holds NAME"},
    {"--box", "N", SetBox, "tile and spectrum size in pixels, even (default 512)"},
    {"--resolution", "FROM:TO", SetResolution,
     "band of spacings fitted, nm (default 3:0.5, or Nyquist)"},
    {"--resolution-max", "NM", SetResolutionMax, "mask the spectrum beyond this spacing, nm"},
    {"--defocus-range", "FROM:TO", SetDefocusRange, "underfocus searched, nm (default 300:5000)"},
    {"--defocus-step", "NM", SetDefocusStep, "step of the defocus search, nm (default: chosen)"},
    {"--astigmatism", "NM", SetAstigmatism,
     "astigmatism tolerated by the restraint, nm (default: chosen)"},
    {"--phase-shift-search", "FROM:TO", SetPhaseShift,
     "also fit a phase shift in this range, degrees"},
    {"--threads", "N", SetThreads, "threads (default: every core)"},
    {"--shard", "K/N", SetShard, "fit only every Nth input, from the Kth (a job array's share)"},
    {"--json", "FILE", SetJson, "the results as JSON (- for standard output)"},
    {"--star", "FILE", SetStar,
     "the results as a RELION micrographs STAR file with optics (- for standard output)"},
    {"--text", "PATH", SetText,
     "the estimator text and PATH's _avrot.txt (a folder: one per input)"},
    {"--diagnostic", "PATH", SetDiagnostic,
     "spectrum and fit as .png or .mrc (a folder: one per input)"},
    {"--merge", nullptr, SetMerge, "join the STAR files given into --star's file"},
    {"--relion", nullptr, SetRelion, "answer RELION's estimator dialogue on standard input"},
    {"--amplitude-spectrum-input", nullptr, SetGivenSpectrum,
     "with --relion: the input is an amplitude spectrum"},
    {"--quiet", nullptr, SetQuiet, "no results on standard output, no progress line"},
    {"--help", nullptr, SetHelp, "this text"},
    {"--version", nullptr, SetVersion, "the version"},
};

// Names must match in full, with no abbreviations. The pointer stays valid because the table lives
// as long as the program.
const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : Options)
        if (name == row.name) return &row;
    return nullptr;
}

// Runs once all arguments are read. Help and version leave first, so they are answered even beside
// options that would not go together.
void CheckTogether(const FitRequest& r) {
    if (r.help || r.version) return;
    if (r.merge) {
        if (!r.starPath) throw Refusal("--merge: give --star FILE for the joined file");
        if (r.inputs.empty()) throw Refusal("--merge: give the STAR files to join");
        if (r.jsonPath || r.textPath || r.diagnosticPath)
            throw Refusal(
                "--merge joins STAR files only: --json, --text and --diagnostic do not apply");
        // A merge fits nothing, so the checks below do not concern it.
        return;
    }
    // --relion is not demanded here, because the dialogue also starts without it when the answers
    // are piped in.
    if (r.givenSpectrum && !r.inputs.empty())
        throw Refusal(
            "--amplitude-spectrum-input belongs to RELION's dialogue: give no file arguments");
    if (r.relion && !r.inputs.empty())
        throw Refusal("--relion reads its files from standard input: give no file arguments");
    // Uses the band as finally set, whether by --resolution or by default. With 3:0.5, a maximum
    // of 3 is refused because nothing of the band would remain, while 2.9 passes.
    if (r.resolutionMaxNm && *r.resolutionMaxNm >= r.settings.spacingLowNm)
        throw Refusal("--resolution-max " + FormatGeneral(*r.resolutionMaxNm, 6) +
                      " nm masks the whole band fitted (from " +
                      FormatGeneral(r.settings.spacingLowNm, 6) + " nm)");
}

} // namespace

// Options and files may be mixed in any order, and files keep theirs. A value option given twice
// keeps the last value, since its setter overwrites.
FitRequest ParseCommandLine(std::span<char* const> arguments) {
    FitRequest request;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" or an empty argument is too short for an option and counts as an input. After
        // "--" everything does, which lets a file name begin with a dash.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            request.inputs.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Without an equals sign find gives npos, and substr then takes the whole argument.
        // "--box=256" splits into "--box" and "256"; a later equals sign stays in the value.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const OptionRow* row = FindOption(name);
        if (!row) throw Refusal("unknown option " + std::string(name) + " (see ctffit --help)");
        std::string_view value;
        if (row->valueName) {
            if (equals != std::string_view::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken whatever it looks like, so "--json -" works. Moving i
                // on keeps it from being read again as an input.
                value = arguments[++i];
            } else {
                throw Refusal(std::string(row->name) + " needs a value " + row->valueName);
            }
        } else if (equals != std::string_view::npos) {
            throw Refusal(std::string(row->name) + " takes no value");
        }
        // The value still points into the program's arguments, so a setter has to copy what it
        // keeps.
        row->apply(*row, request, value);
    }
    CheckTogether(request);
    return request;
}

std::string UsageText() {
    std::string text =
        "Usage: ctffit [OPTION]... MICROGRAPH...\n"
        "       ctffit [OPTION]... micrographs.star\n"
        "       ctffit --merge --star OUT.star SHARD.star...\n"
        "       ctffit [--relion] < answers   (RELION's estimator dialogue)\n"
        "\n"
        "Measures the defocus, astigmatism, phase shift and fit resolution of electron\n"
        "micrographs (MRC, MRC stacks and movies, TIFF, PNG) from their Thon rings.\n"
        "A positive defocus is an underfocus; U is the larger defocus and the angle is\n"
        "that of U, counter-clockwise from +x. Lengths on the command line are nm, the\n"
        "pixel size Angstrom; the STAR and estimator files keep Angstrom.\n"
        "\n";
    for (const OptionRow& row : Options) {
        std::string left = std::string("  ") + row.name;
        if (row.valueName) left += std::string(" ") + row.valueName;
        // Pads the left part to 34 columns, or to two spaces past its end if longer, so the help
        // text never touches the name. "--pixel-size A" with its indent takes 14 columns and gets
        // 20 spaces.
        left.resize(std::max<std::size_t>(left.size() + 2, 34), ' ');
        text += left + row.help + "\n";
    }
    text += "\n"
            "With no file arguments and standard input not a terminal, ctffit answers RELION's\n"
            "estimator dialogue (as with --relion). Exit status: 0 when every input was fitted,\n"
            "1 when any failed (the others are still fitted and written), 2 for a refused run.\n";
    return text;
}
