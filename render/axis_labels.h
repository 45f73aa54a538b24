// The value labels on the right and the G^-1 or DF labels under the plot.
#pragma once

#include "platform/platform.h"

void DrawAxisLabels(HDC dc);
