// ctfplot: one graph of the program drawn without a display, with its samples and readouts.
#include <cstdio>
#include <new>
#include <optional>
#include <vector>

#include "ctfplot/curve_extension.h"
#include "ctfplot/curve_legend.h"
#include "ctfplot/curve_result.h"
#include "ctfplot/curve_setup.h"
#include "ctfplot/graph_output.h"
#include "ctfplot/image_pictures.h"
#include "ctfplot/model_list.h"
#include "ctfplot/model_pictures.h"
#include "ctfplot/options.h"
#include "ctfplot/output_files.h"
#include "ctfplot/printable.h"
#include "ctfplot/refusal.h"
#include "ctfplot/standard_output.h"
#include "ctfplot/sweep.h"
#include "ctfplot/text_outputs.h"
#include "paint/pixel_memory.h"

namespace {

// Plot asks this to keep the readout lines from mixing with a picture or table sent to standard
// output.
bool AnythingOnStandardOutput(const PlotRequest& request) {
    for (const std::optional<std::string>* path :
         {&request.picturePath, &request.thonPath, &request.mapPath, &request.psfPath,
          &request.spectrumPath, &request.csvPath, &request.jsonPath})
        if (*path && IsStandardOutput(**path)) return true;
    return false;
}

// One run's outputs written into files (committed by the caller); its readout lines.
std::string Draw(const PlotRequest& request, OutputFiles& files) {
    // Both checks come before the first files.Add, so a request they refuse registers no output.
    CheckCurveOptions(request);
    CheckImageOptions(request);
    // Each index is the handle for a later files.Write, and -1 marks an output that was not asked
    // for.
    const int pictureFile = request.picturePath ? files.Add(*request.picturePath) : -1;
    const int thonFile = request.thonPath ? files.Add(*request.thonPath) : -1;
    const int mapFile = request.mapPath ? files.Add(*request.mapPath) : -1;
    const int psfFile = request.psfPath ? files.Add(*request.psfPath) : -1;
    const int micrographFile = request.micrographPath ? files.Add(*request.micrographPath) : -1;
    const int spectrumFile = request.spectrumPath ? files.Add(*request.spectrumPath) : -1;
    const int csvFile = request.csvPath ? files.Add(*request.csvPath) : -1;
    const int jsonFile = request.jsonPath ? files.Add(*request.jsonPath) : -1;

    GraphOutput graph;
    std::vector<CurveResult> curves;
    for (std::size_t i = 0; i < request.curves.size(); ++i) {
        // SetUpCurve fills the shared record that CurrentCurve returns and the calls below read.
        // The first curve's pictures must therefore be made within this pass, before the next one
        // overwrites the record.
        SetUpCurve(request, i);
        const CtfExtension extension = SetUpExtension(request, i, CurrentCurve().display.ctfKind,
                                                      CurrentCurve().display.valueScale);
        // The ranges are prepared once and shared by the three pictures, and not at all when none
        // of them is wanted.
        if (i == 0 && (thonFile >= 0 || mapFile >= 0 || psfFile >= 0)) {
            const PictureRanges ranges = PreparePictureRanges(request);
            if (thonFile >= 0) files.Write(thonFile, ThonFile(request, extension, ranges));
            if (mapFile >= 0) files.Write(mapFile, MapFile(request, extension, ranges));
            if (psfFile >= 0)
                files.Write(psfFile, PsfFile(request, FirstCurvePlaneCtf(extension), ranges));
        }
        // The capture runs SimulatedMicrograph while the argument is being built, so a refused
        // specimen throws before WriteWith is entered. The lambda owns the image and the name, and
        // only the writing is left to it.
        if (i == 0 && micrographFile >= 0)
            files.WriteWith(micrographFile,
                            [name = *request.micrographPath,
                             micrograph = SimulatedMicrograph(
                                 request, FirstCurvePlaneCtf(extension))](const std::string& path) {
                                return WriteMicrographFile(path, name, micrograph);
                            });
        if (i == 0 && spectrumFile >= 0)
            files.Write(spectrumFile, SpectrumFile(request, FirstCurvePlaneCtf(extension)));
        // Started once, after the first curve is set up and before AddCurve is called for it.
        if (i == 0 && request.picturePath) graph.StartPicture(request);
        curves.push_back(
            CollectCurveResult(graph.AddCurve(request, i, extension), extension, request.absolute));
    }
    // The entries come from the results of all curves, so the legend waits for the loop to end;
    // one or two curves get none.
    if (graph.HasPicture() && curves.size() > 2) graph.DrawLegend(LegendEntries(curves));

    if (graph.HasPicture()) files.Write(pictureFile, graph.PictureBytes(request));
    if (csvFile >= 0) files.Write(csvFile, CsvText(curves));
    if (jsonFile >= 0) files.Write(jsonFile, JsonText(curves, request.measuredFit));
    return ReadoutLines(curves);
}

// A Refusal from any frame leaves before Commit is reached, so one bad sweep value keeps the whole
// sweep from being committed.
void Plot(const PlotRequest& request) {
    OutputFiles files;
    std::string lines;
    if (request.sweep) {
        // Every frame is drawn before any file takes its place.
        const std::vector<PlotRequest> frames = SweepFrames(request);
        // Drops the two leading dashes of the option's name for the readout.
        const std::string name = std::string(request.sweep->row->name).substr(2);
        for (std::size_t k = 0; k < frames.size(); ++k)
            lines += "frame " + std::to_string(k) + ": " + name + " " +
                     SweepValueText(*request.sweep, int(k)) + "\n" + Draw(frames[k], files);
    } else {
        lines = Draw(request, files);
    }
    // The readout is printed only after the commit, so it does not report on a run whose commit
    // threw.
    files.Commit();
    if (!request.quiet && !AnythingOnStandardOutput(request)) WriteStandardOutput(lines);
}

void Run(std::span<char* const> arguments) {
    const PlotRequest request = ParseCommandLine(arguments);
    if (request.help) {
        WriteStandardOutput(UsageText());
    } else if (request.version) {
        WriteStandardOutput(VersionText());
    } else if (request.listModels) {
        ListModels();
    } else {
        // Running out of memory while plotting is turned into a Refusal, the one exception type
        // that main handles.
        try {
            Plot(request);
        } catch (const std::bad_alloc&) {
            throw Refusal("there is not enough memory for the pictures of this run");
        }
    }
    // Reached by the help, version and model list branches as well as by a finished plot, but not
    // when one of them throws.
    FinishStandardOutput();
}

} // namespace

int main(int argc, char** argv) {
    // These three calls prepare the process and come before Run, which parses the arguments and
    // opens the files.
    HoldStandardDescriptors();
    RaiseDescriptorLimit();
    PreferHugePixelPages();
    try {
        // Leaves out argv[0], the program's name; without arguments the span is empty.
        Run(std::span<char* const>(argv + 1, argv + argc));
        return 0;
    } catch (const Refusal& refusal) {
        // The reason can quote file names and option texts from the user, so it goes through
        // Printable before reaching stderr.
        const std::string message = "ctfplot: " + Printable(refusal.Reason()) + "\n";
        std::fwrite(message.data(), 1, message.size(), stderr);
        return 2;
    }
}
