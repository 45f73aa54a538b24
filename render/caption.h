// The three caption lines: a title above the plot and two parameter lines below it.
#pragma once

#include "ctf/graph_state.h"
#include "platform/platform.h"

// The caption of the present parameters, graph kind and display settings.
CaptionTexts MakeCaptionTexts();
// The first graph's caption, kept for zoom redraws.
void BuildCaptionTexts();
void DrawCaption(HDC dc);
// Draws text right after the second line of the caption that DrawCaption drew last, in its
// colour: ctfplot's values of the extended model, which the window does not have.
void DrawCaptionTail(HDC dc, const std::string& text);
