// Inside the layer: what the save and print dialogs share.
#pragma once

#include <QWidget>

#include "platform/win_dialogs.h"

// The error CommDlgExtendedError reports for the last dialog (0 after a confirm or cancel).
void SetCommonDialogError(DWORD error);
// The window a common dialog is shown over: the active one of the program.
QWidget* CommonDialogParent();
