/*
 * Works out one curve's extension values by replaying the fields given for the curves up to it,
 * later ones overwriting earlier ones, and then refuses what the CTF kind or the display cannot
 * take.
 */
#include "ctfplot/curve_extension.h"

#include "ctf/extension_rules.h"
#include "ctf/number_text.h"
#include "ctfplot/refusal.h"

CtfExtension SetUpExtension(const PlotRequest& request, std::size_t index, CtfKind kind,
                            ValueScale scale) {
    CtfExtension extension;
    for (std::size_t i = 0; i <= index; ++i)
        for (const auto& [field, value] : request.curves[i].extension)
            ExtensionValue(extension, field) = value;
    const CurveOptions& curve = request.curves[index];
    for (int i = 0; i < ExtensionFieldCount; ++i) {
        const ExtensionField field = ExtensionField(i);
        // Skips a field only if it is zero and was not given for this curve, so a 0 given
        // explicitly is still checked against the kind.
        if (!curve.extension.contains(field) && ExtensionValue(extension, field) == 0) continue;
        const std::string refusal = CheckExtensionKind(field, kind);
        if (!refusal.empty()) throw Refusal(refusal);
    }
    const bool curveDrawn = request.picturePath || request.csvPath;
    if (curveDrawn) {
        const std::string refusal =
            CheckThicknessDisplay(extension.thickness, scale, request.absolute);
        if (!refusal.empty()) throw Refusal(refusal);
    }
    return extension;
}
