#include "commands/setting_pairs.h"

#include "graph/messages.h"

namespace {

int ButtonOf(const SettingPair& pair, int value) {
    return value == 1 ? pair.oneId : pair.firstId + pair.lastId - pair.oneId;
}

void StoreClick(HWND dialog, const SettingPair& pair, int id) {
    pair.set(id == pair.oneId ? 1 : 0);
    CheckRadioButton(dialog, pair.firstId, pair.lastId, id);
}

void AcceptSettings(HWND dialog, std::span<const SettingPair> pairs) {
    for (const SettingPair& pair : pairs)
        pair.set(IsDlgButtonChecked(dialog, pair.oneId) ? 1 : 0);
    EndDialog(dialog, 1);
}

} // namespace

BOOL ShowSettingPairs(HWND dialog, std::span<const SettingPair> pairs) {
    for (const SettingPair& pair : pairs)
        CheckRadioButton(dialog, pair.firstId, pair.lastId, ButtonOf(pair, pair.get()));
    return TRUE;
}

BOOL RunSettingCommand(HWND dialog, std::span<const SettingPair> pairs, int id) {
    if (id == IDOK) {
        AcceptSettings(dialog, pairs);
        return TRUE;
    }
    for (const SettingPair& pair : pairs)
        if (id >= pair.firstId && id <= pair.lastId) StoreClick(dialog, pair, id);
    return TRUE;
}

BOOL CloseSettingsDialog(HWND dialog) {
    EndDialog(dialog, 0);
    return TRUE;
}

void ShowSettingsDialog(HWND mainWindow, const char* templateName, DLGPROC procedure) {
    if (DialogBox(GetWindowInstance(mainWindow), templateName, mainWindow, procedure) == -1)
        ShowDialogFailure();
}
