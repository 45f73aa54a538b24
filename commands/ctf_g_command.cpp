#include "commands/ctf_g_dialog.h"
#include "commands/graph_commands.h"
#include "commands/parameter_command.h"
#include "ctf/scherzer_text.h"
#include "ctf/graph_state.h"
#include "ctf/number_text.h"
#include "graph/graph_ranges.h"
#include "state/display_settings.h"

namespace {

bool ScherzerOn() {
    return DisplaySettings.scherzerFocus == 1;
}

void PutScherzerDefocus() {
    if (ScherzerOn()) EmParameters.defocusText = scherzerText;
}

// A Gmax that rounds to 0 would put the right end of the axis at an infinite frequency.
bool GMaxTooSmall() {
    return RoundToSignificant(1, RoundDirection::Down, EmParameters.gMax) == 0;
}

void DrawInverseFrequencyGraph(HWND mainWindow) {
    if (const char* refusal = InverseFrequencyInputRefusal())
        return RefuseAcceptedInput(mainWindow, refusal);
    if (ScherzerOn()) {
        PutScherzerDefocus();
        DialogCopyText(CtfGDialog(), EmField::Defocus) = scherzerText;
    }
    PrepareInverseFrequencyRanges();
    DrawPreparedGraph(mainWindow);
}

} // namespace

const char* InverseFrequencyInputRefusal() {
    if (EmParameters.gMax == 0) return "Do not input zero for GMAX!";
    if (GMaxTooSmall()) return "Do not input less than 0.0000001 for GMAX!";
    return nullptr;
}

void CtfGCommand(HWND mainWindow) {
    BeginGraphCommand(GraphKind::InverseFrequency);
    RestoreCommandTexts(CtfGDialog());
    if (ScherzerOn())
        scherzerText =
            ScherzerTextOf(ReadNumber(EmParameters.eoText), ReadNumber(EmParameters.csText));
    if (RunParameterDialog(mainWindow, CtfGDialog(), PutScherzerDefocus))
        DrawInverseFrequencyGraph(mainWindow);
    EndGraphCommand();
}
