/*
 * Reads a measured fit from one of two sources and fills it into the first curve's options,
 * leaving alone what those options already hold. It therefore has to run after the command line is
 * parsed and before the first curve is set up.
 */
#include "ctfplot/fit_input.h"

#include <charconv>

#include "ctf/number_text.h"
#include "ctfplot/options.h"
#include "ctfplot/refusal.h"

namespace {

// The shortest text that reads back to the value, or the most digits a field's 11 characters
// hold.
std::string FieldText(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    // A value such as 0.30000000000000004 takes 19 characters, too many for a field, so it is
    // written again with 10 digits, then 9, and so on down to 2 until it fits.
    for (int digits = 10; text.size() > std::size_t(ValueTextLimit) && digits > 1; --digits)
        text = FormatGeneral(value, digits);
    return text;
}

void PutText(CurveOptions& curve, EmField field, std::optional<double> value) {
    if (!value || curve.texts.contains(field)) return;
    // The option row is kept so that a later refusal can name the option. The curve's given list
    // is not touched, so Given does not report the field as typed.
    curve.texts[field] = {FieldText(*value), &FieldOption(field)};
}

void PutExtension(CurveOptions& curve, ExtensionField field, double value) {
    if (!curve.extension.contains(field)) curve.extension[field] = value;
}

} // namespace

void TakeMeasuredFit(PlotRequest& request) {
    if (!request.fromStar && !request.fromEstimator) {
        if (request.micrographName)
            throw Refusal("--micrograph-name chooses a row of --from-star; give it too");
        return;
    }
    if (request.fromStar && request.fromEstimator)
        throw Refusal("--from-star and --from-ctffind: give one of them");
    if (request.micrographName && !request.fromStar)
        throw Refusal("--micrograph-name chooses a row of --from-star, not of --from-ctffind");
    const char* option = request.fromStar ? "--from-star " : "--from-ctffind ";
    try {
        request.measuredFit = request.fromStar
                                  ? ReadStarFit(*request.fromStar, request.micrographName)
                                  : ReadEstimatorText(*request.fromEstimator);
    } catch (const Refusal& refusal) {
        throw Refusal(option + std::string(refusal.what()));
    }
    const MeasuredFit& fit = *request.measuredFit;
    CurveOptions& curve = request.curves.front();
    PutText(curve, EmField::Eo, fit.voltageKv);
    PutText(curve, EmField::Cs, fit.csMm);
    // With --scherzer, SetUpCurve computes the defocus itself, so the measured one is not put in.
    if (!curve.scherzer.value_or(false)) PutText(curve, EmField::Defocus, fit.defocusNm);
    if (fit.amplitudeContrast)
        PutExtension(curve, ExtensionField::AmplitudeContrast, *fit.amplitudeContrast);
    PutExtension(curve, ExtensionField::PhaseShift, fit.phaseShiftDeg);
    PutExtension(curve, ExtensionField::Astigmatism, fit.astigmatismNm);
    PutExtension(curve, ExtensionField::AstigmatismAngle, fit.astigmatismAngleDeg);
}
