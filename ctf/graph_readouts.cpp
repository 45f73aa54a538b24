/*
 * Gathers the figures read off one graph, turning the frequencies found by the zero and limit
 * searches into spacings. The record supplies the defocus and the graph its coefficients and
 * ranges, so both must describe the same graph.
 */
#include "ctf/graph_readouts.h"

#include "ctf/information_limit.h"
#include "ctf/number_text.h"
#include "ctf/scherzer_text.h"

namespace {

// A search that found nothing stays empty; 4 nm^-1 becomes 0.25 nm.
std::optional<double> Inverse(std::optional<double> frequency) {
    if (!frequency) return std::nullopt;
    return 1 / *frequency;
}

} // namespace

GraphReadouts ReadGraph(const EmParametersRecord& p, const PreparedGraph& graph, CtfKind kind,
                        const CtfExtension& extension, std::size_t zeroDefociListed) {
    const CtfCoefficients& c = graph.coefficients;
    GraphReadouts readouts;
    // Reading the number back from its text keeps the text's rounding, and the point resolution
    // below is computed at that rounded defocus.
    readouts.scherzerDefocus = ReadNumber(ScherzerTextOf(p.eo, p.cs));
    readouts.readoutDefocus = p.defocus;
    // The point resolution is a property of the instrument: the plain phase CTF at Scherzer.
    readouts.pointResolution =
        Inverse(FirstZeroFrequency(c, CtfExtension{}, CtfKind::Phase, readouts.scherzerDefocus));
    readouts.firstZero = Inverse(FirstZeroFrequency(c, extension, kind, readouts.readoutDefocus));
    readouts.informationLimit =
        Inverse(InformationLimitFrequency(c, extension, readouts.readoutDefocus));
    // For the other graph kind the list stays as default-constructed.
    if (graph.graphKind == GraphKind::Defocus)
        readouts.zeroDefoci = ZeroDefoci(c, extension, kind, graph.fixedFrequency, graph.dfLow,
                                         graph.dfHigh, zeroDefociListed);
    return readouts;
}
