// Every dialog template of the program builds and shows with its caption.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_fixture.h"

namespace {

struct TemplateCase {
    const char* name;
    const char* caption;
};

class DialogTemplates : public testing::TestWithParam<TemplateCase> {};

// Answers WM_COMMAND as handled without doing anything, so no button ends the dialog. The close
// box does, with result 7, which DialogBox cannot return for a failure (0 or -1).
BOOL EndOnClose(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_CLOSE) return EndDialog(dialog, 7);
    return message == WM_COMMAND;
}

TEST_P(DialogTemplates, BuildsAndShows) {
    const HWND window = StartProgramForTest();
    std::string shownCaption;
    bool shown = false;
    // Queued before DialogBox, because that call is modal and returns after the dialog has ended:
    // the script runs inside it and fills the two locals it captured by reference.
    AutomationQueueDialogScript([&](HWND dialog) {
        shown = AutomationDialogVisible(dialog);
        shownCaption = AutomationDialogCaption(dialog);
        AutomationPressCloseBox(dialog);
    });
    EXPECT_EQ(DialogBox(GetWindowInstance(window), GetParam().name, window, EndOnClose), 7);
    EXPECT_TRUE(shown);
    EXPECT_EQ(shownCaption, GetParam().caption);
}

// The template name doubles as the test name, so it may hold just letters, digits and underscores
// and must differ from case to case.
INSTANTIATE_TEST_SUITE_P(
    Program, DialogTemplates,
    testing::Values(TemplateCase{"CTFG_DLG", "CTF(G^-1)"}, TemplateCase{"CTFDF_DLG", "CTF(DF)"},
                    TemplateCase{"CTFSTS_DLG", "Display Mode"},
                    TemplateCase{"CTFZOOMSTS_DLG", "Zoom Mode"},
                    TemplateCase{"CTFEMDATA_DLG", "Electron Microscopes"},
                    TemplateCase{"CTFEMPARAM_DLG", "EM Model and its Parameters"},
                    TemplateCase{"PRINTZOOM_DLG", "Print Zoom"},
                    TemplateCase{"LANGSELECT_DLG", "MS Windows in Use"}),
    [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

} // namespace
