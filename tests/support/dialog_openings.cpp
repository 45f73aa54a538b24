/*
 * Feeds a queue of test scripts to the dialogs a command opens, one script per opening.
 * RunNextOpening stays installed by queueing itself again at each dialog, and
 * RunWithDialogOpenings refills the queue, resets the counters, sends the command and then checks
 * them.
 */
#include "tests/support/dialog_openings.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>

#include "tests/support/program_fixture.h"

namespace {

std::deque<DialogScript> openings;
int unexpectedOpenings = 0;
int dialogsLeftOpen = 0;
std::map<std::string, HWND> dialogsByCaption;

void RunNextOpening(HWND dialog) {
    // Queued again before anything else, so that a dialog opened from within the script below is
    // served too.
    AutomationQueueDialogScript(RunNextOpening);
    dialogsByCaption[AutomationDialogCaption(dialog)] = dialog;
    if (openings.empty()) {
        ++unexpectedOpenings;
        AutomationPressCloseBox(dialog);
        return;
    }
    const DialogScript script = std::move(openings.front());
    // Removed before the script runs, because a nested opening must find the following script at
    // the front.
    openings.pop_front();
    script(dialog);
    if (AutomationDialogVisible(dialog)) {
        ++dialogsLeftOpen;
        AutomationPressCloseBox(dialog);
    }
}

} // namespace

void ServeDialogOpenings() {
    AutomationQueueDialogScript(RunNextOpening);
}

void RunWithDialogOpenings(HWND mainWindow, int command, std::vector<DialogScript> scripts) {
    openings.assign(scripts.begin(), scripts.end());
    unexpectedOpenings = 0;
    dialogsLeftOpen = 0;
    dialogsByCaption.clear();
    SendCommand(mainWindow, command);
    EXPECT_TRUE(openings.empty()) << openings.size() << " openings did not happen";
    EXPECT_EQ(unexpectedOpenings, 0);
    EXPECT_EQ(dialogsLeftOpen, 0);
}

HWND LastDialogCaptioned(const char* caption) {
    const auto found = dialogsByCaption.find(caption);
    return found == dialogsByCaption.end() ? nullptr : found->second;
}
