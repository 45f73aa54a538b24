// The drawing call log of the automation.
#include <vector>

#include "gdi/gdi_log.h"

namespace {

// Keeps an in-memory list of drawing calls, filled while a flag is on. Drawing functions test the
// flag, build a record with GdiCallOn, add their own fields and hand it to LogGdiCall. Stopping
// keeps the records, and clearing leaves the flag alone.
bool logging = false;

std::vector<GdiCall>& Log() {
    static std::vector<GdiCall> log;
    return log;
}

} // namespace

bool GdiLogging() {
    return logging;
}

void LogGdiCall(const GdiCall& call) {
    if (logging) Log().push_back(call);
}

GdiCall GdiCallOn(GdiCall::Kind kind, const DcObject& dc, int x, int y, int x2, int y2) {
    GdiCall call{};
    call.kind = kind;
    call.dc = const_cast<HDC>(&dc);
    call.x = x;
    call.y = y;
    call.x2 = x2;
    call.y2 = y2;
    call.onWindow = dc.kind == DcKind::Window;
    return call;
}

void AutomationStartGdiLog() {
    logging = true;
}
void AutomationStopGdiLog() {
    logging = false;
}
const std::vector<GdiCall>& AutomationGdiLog() {
    return Log();
}
void AutomationClearGdiLog() {
    Log().clear();
}
