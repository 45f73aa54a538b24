// Printing on a queue of a real print system. The end-to-end test of printing starts one of
// its own and runs these with its name in ORVALIS_PRINT_QUEUE; without one they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "resources/command_ids.h"
#include "tests/support/program_fixture.h"

namespace {

class PrintQueue : public testing::Test {
  protected:
    void SetUp() override {
        const char* named = std::getenv("ORVALIS_PRINT_QUEUE");
        if (named == nullptr || *named == '\0')
            GTEST_SKIP() << "no print queue of a test's own in ORVALIS_PRINT_QUEUE";
        queue = named;
        window = StartProgramForTest();
        AutomationAnswerPrintDialogWithQueue(queue);
    }

    // cupsreject and cupsaccept, on the print system that CUPS_SERVER names.
    void Accepting(bool accept) {
        const std::string command = (accept ? "cupsaccept " : "cupsreject ") + queue;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::string queue;
    HWND window = nullptr;
};

TEST_F(PrintQueue, AJobTheQueueTakesEndsWithoutAMessage) {
    Accepting(true);
    SendCommand(window, CommandPrint);
    EXPECT_EQ(MessageBoxTexts(), "");
}

// The print system answers "not accepting jobs" only once the job is handed over, at its end.
TEST_F(PrintQueue, AJobTheQueueRefusesIsAFailedJob) {
    Accepting(false);
    SendCommand(window, CommandPrint);
    Accepting(true);
    const auto& log = AutomationMessageBoxLog();
    ASSERT_EQ(log.size(), 1u) << MessageBoxTexts();
    EXPECT_EQ(log[0].text, "Unable to finish print job.");
    EXPECT_EQ(log[0].flags, UINT(MB_OK | MB_ICONHAND));
}

} // namespace
