// The three caption lines: a title above the plot and two parameter lines below it.
#pragma once

#include "ctf/graph_state.h"
#include "platform/platform.h"

// The caption of the present parameters, graph kind and display settings.
CaptionTexts MakeCaptionTexts();
// The first graph's caption, kept for zoom redraws.
void BuildCaptionTexts();
void DrawCaption(HDC dc);
