// The state the common dialogs share.
#include <QApplication>

#include "platform/common_dialogs.h"

namespace {
DWORD lastError = 0;
}

void SetCommonDialogError(DWORD error) {
    lastError = error;
}

DWORD CommDlgExtendedError() {
    return lastError;
}

QWidget* CommonDialogParent() {
    return QApplication::activeWindow();
}
