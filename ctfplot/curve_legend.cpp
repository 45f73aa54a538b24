/*
 * Captions the curves after the first by what sets them apart from it, and picks their pens. The
 * comparison is with the first curve, not with the one before, so a value that several curves
 * share is repeated in each caption. Microscope values are compared as the texts the curves carry,
 * extension values as numbers. The two label tables decide which values can appear and in what
 * order.
 */
#include "ctfplot/curve_legend.h"

#include <charconv>

#include "ctfplot/plot_request.h"

namespace {

// Neither white, the greys nor yellow (lost on a white area or on a grid line), nor the
// first two curves' colours.
constexpr COLORREF FurtherCurveColours[] = {
    RGB(0, 128, 0),   RGB(255, 0, 255), RGB(0, 128, 128),
    RGB(128, 128, 0), RGB(128, 0, 128), RGB(0, 0, 0),
};
// The first two curves take their pens from WindowCurvePens. Raising MaxCurves stops the build
// until a colour is added here, which keeps index - 2 in CurvePensOf inside the table for an index
// below MaxCurves.
static_assert(std::size(FurtherCurveColours) == MaxCurves - 2);

// The caption's names of the values a compared curve may change.
struct LegendField {
    EmField field;
    const char* label;
};
constexpr LegendField LegendFields[] = {
    {EmField::Eo, "Eo(kV)"},
    {EmField::Alpha, "Alpha(mrad)"},
    {EmField::Cs, "Cs(mm)"},
    {EmField::Cc, "Cc(mm)"},
    {EmField::DIOverI, "dI/I"},
    {EmField::DVOverV, "dV/V"},
    {EmField::DE, "dE(eV)"},
    {EmField::Defocus, "Defocus(nm)"},
    {EmField::GInverse, "SpecimenFreq^-1(nm)"},
};

struct LegendExtension {
    ExtensionField field;
    const char* label;
};
constexpr LegendExtension LegendExtensions[] = {
    {ExtensionField::AmplitudeContrast, "W"},
    {ExtensionField::PhaseShift, "phi(deg)"},
    {ExtensionField::BFactor, "B(A^2)"},
    {ExtensionField::Thickness, "t(nm)"},
};

std::string Shortest(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The mark takes part in the comparison too: two curves with the same defocus text still differ
// when only one has scherzer set.
std::string DefocusText(const CurveResult& curve) {
    return curve.texts[int(EmField::Defocus)] + (curve.scherzer ? "(SF)" : "");
}

std::string Differences(const CurveResult& first, const CurveResult& curve) {
    std::string text;
    const auto add = [&text](const std::string& item) {
        text += (text.empty() ? "" : "; ") + item;
    };
    if (curve.ctfKind != first.ctfKind)
        add(curve.ctfKind == CtfKind::Phase ? "phase CTF" : "amplitude CTF");
    for (const LegendField& row : LegendFields) {
        // The specimen spacing is the DF graph's alone.
        if (row.field == EmField::GInverse && curve.graphKind == GraphKind::InverseFrequency)
            continue;
        if (row.field == EmField::Defocus) {
            if (DefocusText(curve) != DefocusText(first))
                add(std::string(row.label) + "=" + DefocusText(curve));
        } else if (curve.texts[int(row.field)] != first.texts[int(row.field)]) {
            add(std::string(row.label) + "=" + curve.texts[int(row.field)]);
        }
    }
    for (const LegendExtension& row : LegendExtensions) {
        // Works on copies because the curves are const, while ExtensionValue gives access through
        // which a field can be assigned.
        CtfExtension a = first.extension;
        CtfExtension b = curve.extension;
        if (ExtensionValue(a, row.field) != ExtensionValue(b, row.field))
            add(std::string(row.label) + "=" + Shortest(ExtensionValue(b, row.field)));
    }
    return text.empty() ? "the same values" : text;
}

} // namespace

CurvePens CurvePensOf(std::size_t index) {
    if (index < 2) return WindowCurvePens(index == 1);
    const COLORREF colour = FurtherCurveColours[index - 2];
    return {colour, colour, PS_DOT};
}

// Counts curves from 1 in the caption, so curves[1] may read "2: Cs(mm)=2.7; W=0.1". With no curve
// or a single one the list is empty and curves[0] is not touched.
std::vector<LegendEntry> LegendEntries(std::span<const CurveResult> curves) {
    std::vector<LegendEntry> entries;
    for (std::size_t k = 1; k < curves.size(); ++k)
        entries.push_back(
            {std::to_string(k + 1) + ": " + Differences(curves[0], curves[k]), CurvePensOf(k).ctf});
    return entries;
}
