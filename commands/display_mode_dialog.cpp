#include "commands/mode_commands.h"
#include "commands/setting_pairs.h"
#include "state/display_settings.h"

namespace {

constexpr SettingPair DisplayPairs[] = {
    {140, 141, 141, [] { return int(DisplaySettings.ctfKind); },
     [](int v) { DisplaySettings.ctfKind = CtfKind(v); }},
    {142, 143, 142, [] { return int(DisplaySettings.valueScale); },
     [](int v) { DisplaySettings.valueScale = ValueScale(v); }},
    {144, 145, 144, [] { return DisplaySettings.scherzerFocus; },
     [](int v) { DisplaySettings.scherzerFocus = v; }},
    {146, 147, 146, [] { return DisplaySettings.compareMode; },
     [](int v) { DisplaySettings.compareMode = v; }},
    {148, 149, 148, [] { return DisplaySettings.gridDark; },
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
