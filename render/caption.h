// The three caption lines: a title above the plot and two parameter lines below it.
#pragma once

#include <string>

#include "ctf/ctf_extension.h"
#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "gdi/win_gdi.h"
#include "render/plot_geometry.h"

// The caption of a graph of the kind from the parameters' texts; the DF graph names the
// spacing it is drawn at, the G^-1 graph the defocus, marked (SF) when it is Scherzer's.
CaptionTexts MakeCaptionTexts(const EmParametersRecord& parameters, GraphKind graphKind,
                              CtfKind ctfKind, bool scherzerFocus, double fixedInverseFrequency);
// At the place of the first curve's caption, or the compared one's above and below it.
void DrawCaption(HDC dc, const PlotLayout& layout, bool compared, const CaptionTexts& caption);
// The extended values that shape the curve, to follow the caption's second line so that
// compared curves that differ only in them can be told apart: "; W=0.07; Phi(deg)=90;
// B(A^2)=50" and "; t(nm)=..." for a thickness, or nothing when all of them are zero (the
// window's caption has no such values).
std::string CaptionTail(const CtfExtension& extension);
// Draws text right after the caption's second line, in its colour: ctfplot's values of the
// extended model, which the window does not have.
void DrawCaptionTail(HDC dc, const PlotLayout& layout, bool compared, const std::string& line2,
                     const std::string& text);
