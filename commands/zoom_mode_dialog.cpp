/*
 * Lets the user choose the zoom direction in a dialog. The table's one entry reads and writes
 * DisplaySettings.zoomDirection through its two lambdas, and the dialog procedure hands that table
 * to the setting-pair functions when the dialog opens and on each command.
 */
#include "commands/mode_commands.h"
#include "commands/setting_pairs.h"
#include "resources/command_ids.h"
#include "state/display_settings.h"

namespace {

constexpr SettingPair ZoomPairs[] = {
    {VerticalRadioId, HorizontalRadioId, VerticalRadioId,
     [] { return int(DisplaySettings.zoomDirection); },
     [](int v) { DisplaySettings.zoomDirection = ZoomDirection(v); }},
};

} // namespace

BOOL ZoomModeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return ShowSettingPairs(dialog, ZoomPairs);
    case WM_COMMAND: return RunSettingCommand(dialog, ZoomPairs, LOWORD(wParam));
    case WM_CLOSE: return CloseSettingsDialog(dialog);
    default: return FALSE;
    }
}

void ZoomModeCommand(HWND mainWindow) {
    ShowSettingsDialog(mainWindow, "CTFZOOMSTS_DLG", ZoomModeDialogProc);
}
