#include "render/caption.h"

#include "ctf/decimal_rounding.h"
#include "ctf/em_parameters.h"
#include "ctf/number_text.h"
#include "render/plot_geometry.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "state/shell_state.h"

namespace {

// By CTF kind (rows) and graph kind (columns), leading blanks included.
const char* const Titles[2][2] = {
    {"  Phase CTF vs Specimen Frequency^-1", "         Phase CTF vs Defocus"},
    {"Amplitude CTF vs Specimen Frequency^-1", "       Amplitude CTF vs Defocus"},
};

// The defocus cut to four decimals toward minus infinity, on its decimal digits so that
// 0.0003 stays 0.0003.
std::string DefocusText() {
    const double d = DecimalOf15(ReadNumber(EmParameters.defocusText));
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
constexpr CaptionPlace ComparedGraphPlace{RGB(65, 0, 0), 34, 70};

void DrawText(HDC dc, int x, int y, const std::string& text) {
    TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

const CaptionPlace& CurrentPlace() {
    return DisplaySettings.compareMode == 1 ? ComparedGraphPlace : FirstGraphPlace;
}

int CaptionLinesX() {
    return ShellState.screenWidth > 641 ? PlotGeometry.plotLeft.pixel : 15;
}

} // namespace

CaptionTexts MakeCaptionTexts() {
    const EmParametersRecord& p = EmParameters;
    CaptionTexts caption;
    const bool overFrequency = GraphState.graphKind == GraphKind::InverseFrequency;
    caption.title = Titles[static_cast<int>(DisplaySettings.ctfKind)][overFrequency ? 0 : 1];
    caption.line1 = " Eo(kV)=" + p.eoText + "; Alpha(mrad)=" + p.alphaText +
                    "; Cs(mm)=" + p.csText + "; Cc(mm)=" + p.ccText;
    caption.line2 = " dI/I=" + p.dIOverIText + "; dV/V=" + p.dVOverVText + "; dE(eV)=" + p.dEText;
    if (overFrequency) {
        caption.line2 += "; Defocus(nm)=" + DefocusText();
        if (DisplaySettings.scherzerFocus == 1) caption.line2 += "(SF)";
    } else {
        caption.line2 +=
            "; SpecimenFreq^-1(nm)=" + FormatGeneral(GraphState.fixedInverseFrequency, 6);
    }
    return caption;
}

void BuildCaptionTexts() {
    GraphState.firstCaption = MakeCaptionTexts();
}

void DrawCaption(HDC dc) {
    GraphState.currentCaption = MakeCaptionTexts();
    const bool comparing = DisplaySettings.compareMode == 1;
    const CaptionPlace& place = CurrentPlace();
    const CaptionTexts& caption =
        !comparing && zoomBusy == 1 ? GraphState.firstCaption : GraphState.currentCaption;
    const int left = PlotGeometry.plotLeft.pixel;
    const int top = PlotGeometry.plotTop.pixel;
    const int bottom = PlotGeometry.plotBottom.pixel;
    const int linesX = CaptionLinesX();

    SetTextColor(dc, place.colour);
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    DrawText(dc, 3 * left - 20, top - place.titleAbove, caption.title);
    DrawText(dc, linesX, bottom + place.linesBelow, caption.line1);
    DrawText(dc, linesX, bottom + place.linesBelow + 15, caption.line2);
}

void DrawCaptionTail(HDC dc, const std::string& text) {
    const std::string& line2 = GraphState.currentCaption.line2;
    SIZE size{};
    GetTextExtentPoint32(dc, line2.c_str(), static_cast<int>(line2.size()), &size);
    SetTextColor(dc, CurrentPlace().colour);
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    DrawText(dc, CaptionLinesX() + size.cx,
             PlotGeometry.plotBottom.pixel + CurrentPlace().linesBelow + 15, text);
}
