/*
 * Measures how much heap a repeated round of user actions leaves behind. ProbeRepeatedRounds puts
 * the window in a fixed place and size, runs unmeasured rounds, then compares the heap before and
 * after the measured ones. Dialogs are told to close at once for the whole probe.
 */
#include "tests/soak/soak_probe.h"

#include "platform/automation.h"
#include "resources/command_ids.h"
#include "tests/soak/soak_dialogs.h"
#include "tests/soak/soak_memory.h"
#include "tests/support/program_fixture.h"

namespace {

// Every dialog of the program once, a message box, markers set and deleted, a resize and
// back: nothing that the program needs to keep.
void Round(HWND window) {
    for (int command :
         {CommandDisplayMode, CommandZoomMode, CommandLanguage, CommandPrintZoom, CommandEmModels,
          CommandCtfG, CommandCtfDf, CommandAbout, CommandHowToUse, CommandVersion})
        SendCommand(window, command);
    AutomationMouseMove(window, 300, 300);
    AutomationMouseClick(window, 300, 300, false);
    AutomationMouseClick(window, 600, 300, true);
    SendCommand(window, CommandDeleteMarker);
    AutomationResizeClient(window, 900, 600);
    // The size the probe set before its first round, so each round starts from the same window.
    AutomationResizeClient(window, 1000, 700);
    AutomationExpose(window);
}

} // namespace

ProbeResult ProbeRepeatedRounds(HWND window, int warmRounds, int measuredRounds,
                                const std::function<void(int round)>& beginRound) {
    LeaveDialogsAtOnce(true);
    AutomationRestore(window);
    AutomationMoveWindow(window, 10, 10);
    AutomationResizeClient(window, 1000, 700);
    // Memory allocated once, on first use, is taken here and stays out of the measurement.
    for (int i = 0; i < warmRounds; ++i) {
        beginRound(i);
        Round(window);
    }
    AutomationClearMessageBoxLog();
    const long before = HeapInUseKilobytes();
    for (int i = 0; i < measuredRounds; ++i) {
        // Numbering continues: after 10 warm rounds the first measured one is round 10.
        beginRound(warmRounds + i);
        Round(window);
        // Logged boxes would otherwise pile up and count as growth.
        AutomationClearMessageBoxLog();
    }
    const long after = HeapInUseKilobytes();
    LeaveDialogsAtOnce(false);
    return {measuredRounds, (after - before) * 1024};
}
