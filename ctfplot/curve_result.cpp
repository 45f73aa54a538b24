#include "ctfplot/curve_result.h"

#include "ctf/curve_sampling.h"
#include "ctf/information_limit.h"
#include "ctf/number_text.h"
#include "ctf/scherzer_text.h"
#include "ctfplot/curve_setup.h"

namespace {

std::optional<double> Inverse(std::optional<double> frequency) {
    if (!frequency) return std::nullopt;
    return 1 / *frequency;
}

} // namespace

CurveResult CollectCurveResult(const CtfExtension& extension, bool absolute) {
    CurveResult result;
    result.graphKind = GraphState.graphKind;
    for (int i = 0; i < EmFieldCount; ++i) {
        result.texts[i] = EmText(EmField(i));
        result.values[i] = EmValue(EmField(i));
    }
    result.modelName = EmParameters.modelName;
    result.ctfKind = CurrentDisplay().ctfKind;
    result.valueScale = CurrentDisplay().valueScale;
    result.absolute = absolute;
    result.scherzer = CurrentDisplay().scherzerFocus;
    result.extension = extension;
    result.sampleStart = GraphState.sampleStart;
    result.sampleEnd = GraphState.sampleEnd;
    const double factor = PlottedValueFactor(result.valueScale);
    for (int i = 0; i < SampleCount; ++i) {
        result.envelope[i] = factor * GraphState.envelopeSamples[i];
        result.ctf[i] = factor * GraphState.ctfSamples[i];
    }

    const CtfCoefficients& c = GraphState.coefficients;
    result.coefficients = c;
    result.scherzerDefocus = ReadNumber(ScherzerTextOf(EmParameters.eo, EmParameters.cs));
    result.readoutDefocus = EmParameters.defocus;
    // The point resolution is a property of the instrument: the plain phase CTF at Scherzer.
    result.pointResolution =
        Inverse(FirstZeroFrequency(c, CtfExtension{}, CtfKind::Phase, result.scherzerDefocus));
    result.firstZero =
        Inverse(FirstZeroFrequency(c, extension, result.ctfKind, result.readoutDefocus));
    result.informationLimit =
        Inverse(InformationLimitFrequency(c, extension, result.readoutDefocus));
    if (result.graphKind == GraphKind::Defocus)
        result.zeroDefoci = ZeroDefoci(c, extension, result.ctfKind, GraphState.fixedFrequency,
                                       GraphState.dfLow, GraphState.dfHigh, ZeroDefociListed);
    return result;
}
