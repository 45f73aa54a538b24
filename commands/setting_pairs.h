// The radio-button pairs of the Display Mode and Zoom Mode dialogs. Each click is stored at
// once, so closing a dialog keeps what was clicked.
#pragma once

#include <span>

#include "platform/platform.h"

struct SettingPair {
    int firstId;
    int lastId;
    int oneId; // the button that stands for the value 1; the other one stands for 0
    int (*get)();
    void (*set)(int value);
};

// Opening: checks the button of each pair that matches its setting.
BOOL ShowSettingPairs(HWND dialog, std::span<const SettingPair> pairs);
// A click on a button of a pair stores it; OK stores every pair from its checked button and
// ends the dialog with 1; other commands (Esc) do nothing.
BOOL RunSettingCommand(HWND dialog, std::span<const SettingPair> pairs, int id);
BOOL CloseSettingsDialog(HWND dialog);
// The settings dialog of the main window, with the failure message when it cannot be shown.
void ShowSettingsDialog(HWND mainWindow, const char* templateName, DLGPROC procedure);
