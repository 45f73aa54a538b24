#include "render/caption.h"

#include "ctf/decimal_rounding.h"
#include "ctf/number_text.h"

namespace {

// By CTF kind (rows) and graph kind (columns), leading blanks included.
const char* const Titles[2][2] = {
    {"  Phase CTF vs Specimen Frequency^-1", "         Phase CTF vs Defocus"},
    {"Amplitude CTF vs Specimen Frequency^-1", "       Amplitude CTF vs Defocus"},
};

// The defocus cut to four decimals toward minus infinity, on its decimal digits so that
// 0.0003 stays 0.0003.
std::string DefocusText(const std::string& defocusText) {
    // The direction switches with the sign because it acts on the size of the number: 12.34567
    // becomes 12.3456, but -12.34567 becomes -12.3457.
    const double d = DecimalOf15(ReadNumber(defocusText));
    const RoundDirection direction = d < 0 ? RoundDirection::Up : RoundDirection::Down;
    return FormatGeneral(RoundDecimalAtPlace(d, -4, direction), 10);
}

struct CaptionPlace {
    COLORREF colour;
    int titleAbove; // the title's y above plotTop
    int linesBelow; // line 1's y below plotBottom; line 2 is 15 further down
};

// A compared graph's caption sits above and below the first one's without covering it.
constexpr CaptionPlace FirstGraphPlace{RGB(255, 0, 0), 18, 40};
// The title stands 16 pixels above the first graph's, and the lines lie 70 and 85 below the plot,
// clear of the first graph's 40 and 55.
constexpr CaptionPlace ComparedGraphPlace{RGB(65, 0, 0), 34, 70};

void DrawText(HDC dc, int x, int y, const std::string& text) {
    TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

const CaptionPlace& PlaceOf(bool compared) {
    return compared ? ComparedGraphPlace : FirstGraphPlace;
}

// On a narrow screen the lines start near the window's edge to gain room. DrawCaption and
// DrawCaptionTail both ask here, so the tail meets its line.
int CaptionLinesX(const PlotLayout& layout) {
    return layout.screenWidth > 641 ? layout.plot.plotLeft.pixel : 15;
}

} // namespace

CaptionTexts MakeCaptionTexts(const EmParametersRecord& p, GraphKind graphKind, CtfKind ctfKind,
                              bool scherzerFocus, double fixedInverseFrequency) {
    CaptionTexts caption;
    const bool overFrequency = graphKind == GraphKind::InverseFrequency;
    // The enum value picks the row, so Titles must keep the order of CtfKind.
    caption.title = Titles[static_cast<int>(ctfKind)][overFrequency ? 0 : 1];
    caption.line1 = " Eo(kV)=" + p.eoText + "; Alpha(mrad)=" + p.alphaText +
                    "; Cs(mm)=" + p.csText + "; Cc(mm)=" + p.ccText;
    caption.line2 = " dI/I=" + p.dIOverIText + "; dV/V=" + p.dVOverVText + "; dE(eV)=" + p.dEText;
    if (overFrequency) {
        caption.line2 += "; Defocus(nm)=" + DefocusText(p.defocusText);
        if (scherzerFocus) caption.line2 += "(SF)";
    } else {
        caption.line2 += "; SpecimenFreq^-1(nm)=" + FormatGeneral(fixedInverseFrequency, 6);
    }
    return caption;
}

void DrawCaption(HDC dc, const PlotLayout& layout, bool compared, const CaptionTexts& caption) {
    const CaptionPlace& place = PlaceOf(compared);
    const int left = layout.plot.plotLeft.pixel;
    const int top = layout.plot.plotTop.pixel;
    const int bottom = layout.plot.plotBottom.pixel;
    const int linesX = CaptionLinesX(layout);

    SetTextColor(dc, place.colour);
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    DrawText(dc, 3 * left - 20, top - place.titleAbove, caption.title);
    DrawText(dc, linesX, bottom + place.linesBelow, caption.line1);
    DrawText(dc, linesX, bottom + place.linesBelow + 15, caption.line2);
}

void DrawCaptionTail(HDC dc, const PlotLayout& layout, bool compared, const std::string& line2,
                     const std::string& text) {
    SIZE size{};
    GetTextExtentPoint32(dc, line2.c_str(), static_cast<int>(line2.size()), &size);
    const CaptionPlace& place = PlaceOf(compared);
    SetTextColor(dc, place.colour);
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    DrawText(dc, CaptionLinesX(layout) + size.cx,
             layout.plot.plotBottom.pixel + place.linesBelow + 15, text);
}

// Empty when the extension does not change the curves. Otherwise the first three values are named
// even when zero, and the thickness only when it is not.
std::string CaptionTail(const CtfExtension& extension) {
    if (!ExtendsCurves(extension)) return {};
    std::string tail = "; W=" + FormatGeneral(extension.amplitudeContrast, 6) +
                       "; Phi(deg)=" + FormatGeneral(extension.phaseShift, 6) +
                       "; B(A^2)=" + FormatGeneral(extension.bFactor, 6);
    if (extension.thickness != 0) tail += "; t(nm)=" + FormatGeneral(extension.thickness, 6);
    return tail;
}
