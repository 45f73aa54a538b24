#include "commands/ctf_g_dialog.h"
#include "commands/graph_commands.h"
#include "commands/parameter_command.h"
#include "ctf/graph_rules.h"
#include "ctf/graph_state.h"
#include "ctf/number_text.h"
#include "ctf/scherzer_text.h"
#include "graph/graph_ranges.h"
#include "state/display_settings.h"

namespace {

bool ScherzerOn() {
    return DisplaySettings.scherzerFocus == 1;
}

void PutScherzerDefocus() {
    if (ScherzerOn()) EmParameters.defocusText = scherzerText;
}

void DrawInverseFrequencyGraph(HWND mainWindow) {
    if (const char* refusal = InverseFrequencyInputRefusal(EmParameters))
        return RefuseAcceptedInput(mainWindow, refusal);
    if (ScherzerOn()) {
        PutScherzerDefocus();
        DialogCopyText(CtfGDialog(), EmField::Defocus) = scherzerText;
    }
    PrepareInverseFrequencyRanges();
    DrawPreparedGraph(mainWindow);
}

} // namespace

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
