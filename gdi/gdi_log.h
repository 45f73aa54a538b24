// Inside the layer: the drawing calls recorded for tests once they ask for it.
#pragma once

#include "gdi/device_context.h"
#include "gdi/gdi_calls.h"

bool GdiLogging();
void LogGdiCall(const GdiCall& call);
// A record with the kind, the context and whether the context is a window's.
GdiCall GdiCallOn(GdiCall::Kind kind, const DcObject& dc, int x, int y, int x2 = 0, int y2 = 0);
