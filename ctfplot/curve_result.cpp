#include "ctfplot/curve_result.h"

#include "commands/scherzer_text.h"
#include "ctf/number_text.h"

namespace {

std::optional<double> Inverse(std::optional<double> frequency) {
    if (!frequency) return std::nullopt;
    return 1 / *frequency;
}

} // namespace

CurveResult CollectCurveResult() {
    CurveResult result;
    result.graphKind = GraphState.graphKind;
    for (int i = 0; i < EmFieldCount; ++i) {
        result.texts[i] = EmText(EmField(i));
        result.values[i] = EmValue(EmField(i));
    }
    result.modelName = EmParameters.modelName;
    result.ctfKind = DisplaySettings.ctfKind;
    result.valueScale = DisplaySettings.valueScale;
    result.scherzer = DisplaySettings.scherzerFocus == 1;
    result.sampleStart = GraphState.sampleStart;
    result.sampleEnd = GraphState.sampleEnd;
    // The factor that turns a sample into the plotted T or T*T.
    const double factor = result.valueScale == ValueScale::Linear ? 2 : 4;
    for (int i = 0; i < SampleCount; ++i) {
        result.envelope[i] = factor * GraphState.envelopeSamples[i];
        result.ctf[i] = factor * GraphState.ctfSamples[i];
    }

    const CtfCoefficients& c = GraphState.coefficients;
    result.coefficients = c;
    result.scherzerDefocus = ReadNumber(ScherzerTextOf(EmParameters.eo, EmParameters.cs));
    result.readoutDefocus = EmParameters.defocus;
    result.pointResolution = Inverse(FirstZeroFrequency(c, result.scherzerDefocus, CtfKind::Phase));
    result.firstZero = Inverse(FirstZeroFrequency(c, result.readoutDefocus, result.ctfKind));
    result.informationLimit = Inverse(InformationLimitFrequency(c, result.readoutDefocus));
    if (result.graphKind == GraphKind::Defocus)
        result.zeroDefoci = ZeroDefociAt(c, GraphState.fixedFrequency, GraphState.dfLow,
                                         GraphState.dfHigh, result.ctfKind, ZeroDefociListed);
    return result;
}
