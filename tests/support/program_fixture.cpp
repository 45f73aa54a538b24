/*
 * Brings the whole program up inside the test process and drives it from there.
 * StartProgramForTest starts the platform, then the automation, the resources and the working
 * folder, and creates the main window last, so that start-up already finds them in place. It
 * records a test failure and returns null when the platform or the window cannot be had.
 * SendCommand and MessageBoxTexts then act on the running program and read the log of its message
 * boxes.
 */
#include "tests/support/program_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/program.h"
#include "platform/entry.h"
#include "resources/program_resources.h"

namespace {

std::filesystem::path testFolder;

// Runs at process exit, where nothing could catch an exception, so errors go to an error_code.
void RemoveTestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(testFolder, ignored);
}

// A fresh working directory with the catalogue the program ships with.
void EnterFreshFolder() {
    char name[] = "/tmp/orvalis-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    testFolder = name;
    // Registered before the copy, so the folder is also removed when a later step here fails.
    std::atexit(RemoveTestFolder);
    std::error_code error;
    std::filesystem::copy_file(SHIPPED_CATALOGUE, testFolder / "data.ctf", error);
    ASSERT_FALSE(error) << "cannot copy " << SHIPPED_CATALOGUE << ": " << error.message();
    // The user's own catalogue, which the program falls back on, stays out of the tests.
    ASSERT_EQ(setenv("XDG_DATA_HOME", (testFolder / "user-data").c_str(), 1), 0);
    ASSERT_EQ(chdir(name), 0);
}

} // namespace

HWND StartProgramForTest(int clientWidth, int clientHeight) {
    // The application object keeps referring to these for the whole run.
    static int argc = 1;
    static char programName[] = "orvalis-test";
    static char* argv[] = {programName, nullptr};
    HINSTANCE instance = PlatformStart(argc, argv);
    if (!instance) {
        ADD_FAILURE() << "the platform could not start";
        return nullptr;
    }
    AutomationAnswerMessageBoxes();
    AutomationSetScreenSize(1280, 1024);
    SetResourceTable(&ProgramResources());
    EnterFreshFolder();
    HWND mainWindow = StartProgram(instance, SW_SHOWNORMAL);
    if (!mainWindow) {
        ADD_FAILURE() << "the main window could not be created";
        return nullptr;
    }
    if (clientWidth > 0 && clientHeight > 0)
        AutomationResizeClient(mainWindow, clientWidth, clientHeight);
    AutomationProcessEvents();
    return mainWindow;
}

void SendCommand(HWND mainWindow, int command) {
    SendMessage(mainWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
    AutomationProcessEvents();
}

std::string MessageBoxTexts() {
    std::string texts;
    for (const MessageBoxRecord& box : AutomationMessageBoxLog()) {
        if (!texts.empty()) texts += '\n';
        texts += box.text;
    }
    return texts;
}
