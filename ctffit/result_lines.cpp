/*
 * Builds the text blocks of a finished fit as strings and leaves the writing to the caller. Both
 * outputs share one block, so a line added to it also shows up in the log.
 */
#include "ctffit/result_lines.h"

#include <cstdio>

namespace {

// Pads the label to 18 characters and a blank, so values start in column 20. The lines spelled out
// as literals in ResultLines carry the same padding and must move with it.
std::string Line(const char* label, const char* format, double value, const char* unit) {
    char text[128];
    std::snprintf(text, sizeof text, "%-18s ", label);
    std::string line = text;
    std::snprintf(text, sizeof text, format, value);
    return line + text + unit + "\n";
}

} // namespace

std::string ResultLines(const MicrographFit& m) {
    const FitResult& f = m.fit;
    // Joined as a string, since Line's 128-byte buffer would cut a long name.
    std::string text = "micrograph         " + m.name + "\n";
    text += Line("pixel size", "%.4g", m.optics.pixelSizeA, " A");
    text += Line("defocus U", "%.1f", f.defocusUNm, " nm");
    text += Line("defocus V", "%.1f", f.defocusVNm, " nm");
    text += Line("astigmatism", "%.1f", f.defocusUNm - f.defocusVNm, " nm");
    text += Line("astigmatism angle", "%.1f", f.angleDeg, " deg");
    if (m.settings.searchPhaseShift) text += Line("phase shift", "%.1f", f.phaseShiftDeg, " deg");
    text += Line("score", "%.4f", f.score, "");
    text += f.resolutionNm > 0 ? Line("fit resolution", "%.3f", f.resolutionNm, " nm")
                               : std::string("fit resolution     none\n");
    if (!f.confident) text += "confidence         low: weak or no Thon rings\n";
    return text;
}

std::string RelionLog(const MicrographFit& m, const std::string& resultsPath) {
    return "ctffit: CTF of " + m.name + "\n\n" + ResultLines(m) +
           "\nSummary of results                          : " + resultsPath + "\n";
}
