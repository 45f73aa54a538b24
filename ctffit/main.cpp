// ctffit: the defocus, astigmatism, phase shift and fit resolution of micrographs, from the
// command line or as RELION's CTF estimator.
#include <cstdio>
#include <iostream>
#include <unistd.h>

#include "ctffit/batch.h"
#include "ctffit/diagnostic_picture.h"
#include "ctffit/estimator_text.h"
#include "ctffit/json_output.h"
#include "ctffit/model_optics.h"
#include "ctffit/options.h"
#include "ctffit/output_files.h"
#include "ctffit/refusal.h"
#include "ctffit/relion_dialogue.h"
#include "ctffit/result_lines.h"
#include "ctffit/star_output.h"
#include "image/mrc_writer.h"

#ifndef CTFFIT_VERSION
#define CTFFIT_VERSION "0"
#endif

namespace {

// The exit statuses: Failed when an input could not be fitted or an output not written, Refused
// when a Refusal ended the run.
constexpr int Failed = 1, Refused = 2;
// A file of one micrograph among thousands is not worth waiting for the disk.
constexpr AtomicFile::Sync OneMicrograph = AtomicFile::Sync::None;

// The fields are filled by position and share one type, so a swapped pair would still compile. The
// order must stay that of RunOptics.
RunOptics OpticsOf(const FitRequest& request) {
    return {request.pixelSizeA, request.voltageKv, request.csMm, request.amplitudeContrast};
}

// An empty text means success throughout this program's writers, so their result can be passed
// straight in and the answer used as a condition.
bool Report(const std::string& error) {
    if (error.empty()) return true;
    std::fprintf(stderr, "ctffit: %s\n", error.c_str());
    return false;
}

bool WriteOrReport(OutputFiles& files, int output, const std::string& bytes) {
    return Report(files.Write(output, bytes));
}

// A PNG picture, or the MRC of the spectrum and model for any other name.
bool WriteDiagnostic(OutputFiles& files, int output, const MicrographFit& fit) {
    // The extension is compared with its case, so "a.PNG" gets an MRC. The MRC writer is given the
    // path itself and does not go through the slot's Write.
    const std::string& target = files.Target(output);
    if (target.ends_with(".png")) return WriteOrReport(files, output, DiagnosticPng(fit));
    return Report(WriteMrcFile(target, DiagnosticImage(fit), OneMicrograph));
}

// The joined text is complete in memory before the output is registered, so a failed merge never
// reaches the output file. CheckTogether has already refused --merge without --star, which makes
// the dereference of starPath valid.
int Merge(const FitRequest& request) {
    const MergedStar merged = MergeMicrographsStars(request.inputs);
    if (!merged.error.empty()) {
        std::fprintf(stderr, "ctffit: %s\n", merged.error.c_str());
        return Failed;
    }
    OutputFiles files;
    return WriteOrReport(files, files.Add(*request.starPath), merged.text) ? 0 : Failed;
}

// RELION's job: one micrograph, its files named by the dialogue, the log on standard output.
int AnswerRelion(const FitRequest& commandLine) {
    const RelionRun run = ReadRelionDialogue(std::cin, commandLine);
    OutputFiles files;
    // The three outputs are registered before the fit, so a place that cannot be used refuses the
    // run before any time is spent.
    const int results = files.Add(run.resultsPath, OneMicrograph);
    const int average = files.Add(run.averagePath, OneMicrograph);
    const int diagnostic = files.Add(run.diagnosticPath, OneMicrograph);
    const std::vector<MicrographFit> fits =
        FitAll({{run.input, {}, {}, {}, {}, {}}}, OpticsOf(run.request), run.request, nullptr);
    const MicrographFit& fit = fits.front();
    if (fit.Failed()) {
        std::fprintf(stderr, "ctffit: %s\n", fit.error.c_str());
        return Failed;
    }
    // The chain stops at the first failed write, and the results come last: they are written only
    // once the picture and the averages are.
    const bool written =
        Report(WriteMrcFile(files.Target(diagnostic), DiagnosticImage(fit), OneMicrograph)) &&
        WriteOrReport(files, average, RotationalAverages(fits, run.input)) &&
        WriteOrReport(files, results, EstimatorResults(fits, run.input));
    // The log is printed even when a write failed; only the exit status tells the difference.
    std::fputs(RelionLog(fit, run.resultsPath).c_str(), stdout);
    return written ? 0 : Failed;
}

// A --text or --diagnostic target: one file for a single input, or a file per input in a
// folder.
std::vector<int> AddPerInput(OutputFiles& files, const std::optional<std::string>& target,
                             const std::vector<MicrographInput>& inputs, const char* extension) {
    if (!target) return {};
    // A single file is accepted for exactly one input, counted after STAR files are expanded and
    // the shard is taken.
    if (!IsFolderTarget(*target)) {
        if (inputs.size() != 1)
            throw Refusal(*target + ": holds one micrograph's results; name a folder for " +
                          std::to_string(inputs.size()));
        return {files.Add(*target, OneMicrograph)};
    }
    std::vector<int> outputs;
    for (const MicrographInput& input : inputs)
        outputs.push_back(files.Add(PerInputPath(*target, input.path, extension), OneMicrograph));
    return outputs;
}

// Works in three stages: register all outputs, fit all inputs, write. Registering first means that
// a clash of names ends the run before the long part. The texts, averages and diagnostics share
// their index with the inputs and the fits.
int FitFiles(const FitRequest& request) {
    const std::vector<MicrographInput> inputs = ListInputs(request.inputs, request.shard);
    OutputFiles files;
    // -1 marks an output that was not asked for; slots from Add start at 0.
    const int json = request.jsonPath ? files.Add(*request.jsonPath) : -1;
    const int star = request.starPath ? files.Add(*request.starPath) : -1;
    const std::vector<int> texts = AddPerInput(files, request.textPath, inputs, ".txt");
    std::vector<int> averages;
    if (request.textPath)
        for (const MicrographInput& input : inputs) {
            // The average's name is derived from the text's: "out/a.txt" gives "out/a_avrot.txt".
            const std::string text = IsFolderTarget(*request.textPath)
                                         ? PerInputPath(*request.textPath, input.path, ".txt")
                                         : *request.textPath;
            averages.push_back(
                files.Add(text.substr(0, text.rfind('.')) + "_avrot.txt", OneMicrograph));
        }
    const std::vector<int> diagnostics = AddPerInput(files, request.diagnosticPath, inputs, ".png");

    // The progress line needs a terminal on standard error, so a log file does not collect it.
    std::FILE* progress = !request.quiet && inputs.size() > 1 && isatty(2) ? stderr : nullptr;
    const std::vector<MicrographFit> fits = FitAll(inputs, OpticsOf(request), request, progress);

    bool allWell = true;
    for (std::size_t i = 0; i < fits.size(); ++i) {
        const MicrographFit& fit = fits[i];
        if (fit.Failed()) {
            std::fprintf(stderr, "ctffit: %s\n", fit.error.c_str());
            allWell = false;
            continue;
        }
        // With the JSON or STAR on standard output the readable lines are left out, since they
        // would corrupt that stream.
        if (!request.quiet && !files.UsesStandardOutput())
            std::printf("%s%s", i ? "\n" : "", ResultLines(fit).c_str());
        if (!texts.empty()) {
            // The &= does not short-circuit, so each output is still tried after another has
            // failed.
            allWell &= WriteOrReport(files, texts[i], EstimatorResults({fit}, fit.name));
            allWell &= WriteOrReport(files, averages[i], RotationalAverages({fit}, fit.name));
        }
        if (!diagnostics.empty()) allWell &= WriteDiagnostic(files, diagnostics[i], fit);
    }
    // These two take the whole list, failed fits included, and are written even when the list is
    // empty.
    if (json >= 0) allWell &= WriteOrReport(files, json, ResultsJson(fits));
    if (star >= 0) allWell &= WriteOrReport(files, star, MicrographsStar(fits));
    if (inputs.empty()) {
        std::fputs("ctffit: no micrograph to fit\n", stderr);
        return Failed;
    }
    return allWell ? 0 : Failed;
}

// The order matters: help and version need nothing else, a merge needs no catalogue, and the model
// must be applied before either way of fitting copies the optics out of the request.
int Run(std::span<char* const> arguments) {
    FitRequest request = ParseCommandLine(arguments);
    if (request.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (request.version) {
        std::puts("ctffit " CTFFIT_VERSION);
        return 0;
    }
    if (request.merge) return Merge(request);
    ApplyModel(request);
    // RELION may start the program with no file arguments and its answers piped in, so a standard
    // input that is not a terminal is enough to choose the dialogue.
    if (request.relion || (request.inputs.empty() && !isatty(0))) return AnswerRelion(request);
    if (request.inputs.empty()) throw Refusal("give the micrographs to fit (see ctffit --help)");
    return FitFiles(request);
}

} // namespace

int main(int argc, char** argv) {
    try {
        // An argc of 0 must give an empty span; argc - 1 would otherwise turn into a huge size.
        return Run({argv + 1, std::size_t(argc > 0 ? argc - 1 : 0)});
    } catch (const Refusal& refusal) {
        std::fprintf(stderr, "ctffit: %s\n", refusal.what());
        return Refused;
    }
}
