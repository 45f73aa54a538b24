/*
 * Queues the Enter press before sending the command, so it is waiting when the dialog opens.
 */
#include "tests/support/graph_helpers.h"

#include "tests/support/program_fixture.h"

void DrawGraphAsUser(HWND mainWindow, int command) {
    AutomationQueueDialogScript([](HWND dialog) { AutomationPressEnter(dialog); });
    SendCommand(mainWindow, command);
}
