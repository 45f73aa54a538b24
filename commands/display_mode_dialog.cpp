#include "commands/mode_commands.h"
#include "commands/setting_pairs.h"
#include "resources/command_ids.h"
#include "state/display_settings.h"

namespace {

constexpr SettingPair DisplayPairs[] = {
    {PhaseRadioId, AmplitudeRadioId, AmplitudeRadioId, [] { return int(DisplaySettings.ctfKind); },
     [](int v) { DisplaySettings.ctfKind = CtfKind(v); }},
    {SquareRadioId, LinearRadioId, SquareRadioId, [] { return int(DisplaySettings.valueScale); },
     [](int v) { DisplaySettings.valueScale = ValueScale(v); }},
    {ScherzerYesRadioId, ScherzerNoRadioId, ScherzerYesRadioId,
     [] { return DisplaySettings.scherzerFocus; },
     [](int v) { DisplaySettings.scherzerFocus = v; }},
    {CompareYesRadioId, CompareNoRadioId, CompareYesRadioId,
     [] { return DisplaySettings.compareMode; }, [](int v) { DisplaySettings.compareMode = v; }},
    {GridDarkRadioId, GridLightRadioId, GridDarkRadioId, [] { return DisplaySettings.gridDark; },
     [](int v) {
         DisplaySettings.gridDark = v;
         DisplaySettings.gridGray = GridGrayOf(v);
     }},
};

} // namespace

BOOL DisplayModeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return ShowSettingPairs(dialog, DisplayPairs);
    case WM_COMMAND: return RunSettingCommand(dialog, DisplayPairs, LOWORD(wParam));
    case WM_CLOSE: return CloseSettingsDialog(dialog);
    default: return FALSE;
    }
}

void DisplayModeCommand(HWND mainWindow) {
    ShowSettingsDialog(mainWindow, "CTFSTS_DLG", DisplayModeDialogProc);
}
