#include "commands/ctf_df_dialog.h"
#include "commands/graph_commands.h"
#include "commands/parameter_command.h"
#include "ctf/graph_rules.h"
#include "graph/graph_ranges.h"
#include "state/display_settings.h"

namespace {

void DrawDefocusGraph(HWND mainWindow) {
    if (const char* refusal = DefocusInputRefusal(EmParameters)) {
        RefuseAcceptedInput(mainWindow, refusal);
    } else {
        PrepareDefocusRanges();
        DrawPreparedGraph(mainWindow);
    }
    // An accepted CTF(DF) command always ends Scherzer focus.
    DisplaySettings.scherzerFocus = 0;
}

} // namespace

void CtfDfCommand(HWND mainWindow) {
    BeginGraphCommand(GraphKind::Defocus);
    RestoreCommandTexts(CtfDfDialog());
    if (RunParameterDialog(mainWindow, CtfDfDialog(), nullptr)) DrawDefocusGraph(mainWindow);
    EndGraphCommand();
}
