#include "commands/ctf_df_dialog.h"
#include "commands/graph_commands.h"
#include "commands/parameter_command.h"
#include "ctf/range_rules.h"
#include "graph/graph_ranges.h"
#include "state/display_settings.h"

namespace {

// Both ends rounding to 0 would leave an axis of no width.
bool DefocusRangeVanishes() {
    return OutwardUp(EmParameters.dfMax) == 0 && OutwardDown(EmParameters.dfMin) == 0;
}

void DrawDefocusGraph(HWND mainWindow) {
    if (const char* refusal = DefocusInputRefusal()) {
        RefuseAcceptedInput(mainWindow, refusal);
    } else {
        PrepareDefocusRanges();
        DrawPreparedGraph(mainWindow);
    }
    // An accepted CTF(DF) command always ends Scherzer focus.
    DisplaySettings.scherzerFocus = 0;
}

} // namespace

const char* DefocusInputRefusal() {
    if (EmParameters.gInverse == 0) return "Do not input zero for G!";
    if (DefocusRangeVanishes())
        return "Do not input DFMAX and DFMIN\nboth nearer to zero than 0.0000001!";
    return nullptr;
}

void CtfDfCommand(HWND mainWindow) {
    BeginGraphCommand(GraphKind::Defocus);
    RestoreCommandTexts(CtfDfDialog());
    if (RunParameterDialog(mainWindow, CtfDfDialog(), nullptr)) DrawDefocusGraph(mainWindow);
    EndGraphCommand();
}
