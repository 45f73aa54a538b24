// How the next graph is drawn and which way the next zoom goes; defaults at start, never
// saved.
#pragma once

#include "ctf/graph_kinds.h"
#include "render/grid_gray.h"

enum class ZoomDirection { Horizontal = 0, Vertical = 1 };

struct DisplaySettingsRecord {
    CtfKind ctfKind = CtfKind::Phase;
    ValueScale valueScale = ValueScale::Linear;
    int scherzerFocus = 0;
    int compareMode = 0;
    int gridDark = 0;
    int gridGray = GridGrayOf(0);
    ZoomDirection zoomDirection = ZoomDirection::Horizontal;
};

extern DisplaySettingsRecord DisplaySettings;
