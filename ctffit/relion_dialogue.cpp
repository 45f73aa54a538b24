#include "ctffit/relion_dialogue.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "ctf/number_text.h"
#include "ctffit/refusal.h"
#include "fit/ctf_fit.h"

namespace {

class Answers {
  public:
    explicit Answers(std::istream& in) : in_(in) {}

    // The next line without its line end and surrounding blanks; nullopt at the end.
    std::optional<std::string> Next() {
        std::string line;
        if (!std::getline(in_, line)) return std::nullopt;
        ++number_;
        const std::size_t first = line.find_first_not_of(" \t\r");
        const std::size_t last = line.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    }

    std::string Text(const char* question) {
        const std::optional<std::string> answer = Next();
        if (!answer || answer->empty()) Refuse(question, answer.value_or(""), "no answer");
        return *answer;
    }

    double Number(const char* question, double low, double high) {
        const std::string answer = Text(question);
        if (!IsWholeNumber(answer)) Refuse(question, answer, "not a number");
        const double value = ReadNumber(answer);
        if (!(value >= low && value <= high))
            Refuse(question, answer,
                   "outside " + FormatGeneral(low, 6) + " to " + FormatGeneral(high, 6));
        return value;
    }

    static bool IsYesOrNo(const std::string& answer) {
        return IsYes(answer) || answer == "no" || answer == "n" || answer == "No" ||
               answer == "NO" || answer == "N";
    }

    static bool IsYes(const std::string& answer) {
        return answer == "yes" || answer == "y" || answer == "Yes" || answer == "YES" ||
               answer == "Y";
    }

    // Missing or empty: no.
    bool YesNo(const char* question) {
        const std::optional<std::string> answer = Next();
        if (!answer || answer->empty()) return false;
        if (!IsYesOrNo(*answer)) Refuse(question, *answer, "give yes or no");
        return IsYes(*answer);
    }

    [[noreturn]] void Refuse(const char* question, const std::string& answer,
                             const std::string& what) {
        throw Refusal("answer " + std::to_string(number_) + " (" + question + ") \"" + answer +
                      "\": " + what);
    }

  private:
    std::istream& in_;
    int number_ = 0;
};

std::string WithoutExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

constexpr double DegreesPerRadian = 180 / std::numbers::pi;

// RELION's tolerated astigmatism (100 A in its job's defaults) scales a soft restraint, while
// the fit's tolerance is the astigmatism it searches freely, beyond which it all but forbids
// one: taken as it is, the 10 nm of RELION's default would cut every larger astigmatism to
// 10 nm. It widens the fit's own tolerance, never narrows it.
double RelionTolerance(double toleratedNm, const FitSettings& s) {
    return toleratedNm > DefaultAstigmatismTolerance(s.defocusMinNm) ? toleratedNm : 0;
}

} // namespace

RelionRun ReadRelionDialogue(std::istream& in, const FitRequest& commandLine) {
    Answers answers(in);
    RelionRun run;
    FitRequest& request = run.request;
    request.relion = true;
    request.givenSpectrum = commandLine.givenSpectrum;
    request.settings.threads = commandLine.settings.threads;
    request.quiet = commandLine.quiet;

    run.input = answers.Text("input image");
    // Only a movie's input is followed by a yes/no answer: a diagnostic file is a path.
    std::string next = answers.Text("diagnostic output or movie");
    if (Answers::IsYesOrNo(next)) {
        run.movie = Answers::IsYes(next);
        // Every frame's spectrum is averaged, which needs no grouping of frames first.
        if (run.movie) answers.Number("frames averaged", 1, 1000);
        next = answers.Text("diagnostic output");
    }
    run.diagnosticPath = next;
    run.resultsPath = WithoutExtension(run.diagnosticPath) + ".txt";
    run.averagePath = WithoutExtension(run.diagnosticPath) + "_avrot.txt";

    FitSettings& s = request.settings;
    request.pixelSizeA = answers.Number("pixel size", 0.01, 1000);
    request.voltageKv = answers.Number("acceleration voltage", 1, 3000);
    request.csMm = answers.Number("spherical aberration", 0, 100);
    request.amplitudeContrast = answers.Number("amplitude contrast", 0, 0.99);
    const double box = answers.Number("box size", 64, 8192);
    s.box = 2 * int(std::lround(box / 2));
    s.spacingLowNm = answers.Number("minimum resolution", 0.1, 10000) / 10;
    s.spacingHighNm = answers.Number("maximum resolution", 0.1, 10000) / 10;
    if (s.spacingHighNm >= s.spacingLowNm)
        answers.Refuse("maximum resolution", FormatGeneral(10 * s.spacingHighNm, 6),
                       "not a smaller spacing than the minimum resolution");
    s.defocusMinNm = answers.Number("minimum defocus", 0, 2e6) / 10;
    s.defocusMaxNm = answers.Number("maximum defocus", 0, 2e6) / 10;
    if (s.defocusMaxNm <= s.defocusMinNm)
        answers.Refuse("maximum defocus", FormatGeneral(10 * s.defocusMaxNm, 6),
                       "not larger than the minimum defocus");
    s.defocusStepNm = answers.Number("defocus search step", 0.1, 1e5) / 10;

    // A known astigmatism is taken as the restraint's tolerance: the search stays exhaustive.
    if (answers.YesNo("do you know what astigmatism is present")) {
        s.astigmatismToleranceNm =
            RelionTolerance(answers.Number("known astigmatism", 0, 1e5) / 10, s);
        answers.Number("known astigmatism angle", -360, 360);
    } else {
        answers.YesNo("slower, more exhaustive search"); // the search is always exhaustive
        if (answers.YesNo("use a restraint on astigmatism"))
            s.astigmatismToleranceNm =
                RelionTolerance(answers.Number("tolerated astigmatism", 0, 1e5) / 10, s);
    }
    if (answers.YesNo("find additional phase shift")) {
        s.searchPhaseShift = true;
        s.phaseShiftMinDeg = answers.Number("minimum phase shift", -10, 10) * DegreesPerRadian;
        s.phaseShiftMaxDeg = answers.Number("maximum phase shift", -10, 10) * DegreesPerRadian;
        s.phaseShiftStepDeg = answers.Number("phase shift search step", 0, 10) * DegreesPerRadian;
        if (s.phaseShiftMaxDeg <= s.phaseShiftMinDeg)
            answers.Refuse("maximum phase shift", FormatGeneral(s.phaseShiftMaxDeg, 6),
                           "not larger than the minimum");
        if (s.phaseShiftStepDeg <= 0) s.phaseShiftStepDeg = FitSettings().phaseShiftStepDeg;
    }
    // The expert options change nothing the fit needs; they are read so that none of them
    // is taken for another answer.
    if (answers.YesNo("set expert options")) {
        answers.YesNo("resample micrograph if pixel size too small");
        if (answers.YesNo("do you already know the defocus")) {
            answers.Number("known defocus 1", -1e6, 1e6);
            answers.Number("known defocus 2", -1e6, 1e6);
            answers.Number("known astigmatism angle", -360, 360);
            if (s.searchPhaseShift) answers.Number("known phase shift", -10, 10);
        }
        const std::optional<std::string> threads = answers.Next();
        if (threads && !threads->empty() && !commandLine.settings.threads) {
            if (!IsWholeNumber(*threads))
                answers.Refuse("desired number of parallel threads", *threads, "not a number");
            s.threads = std::max(1, int(ReadNumber(*threads)));
        }
    }
    return run;
}
