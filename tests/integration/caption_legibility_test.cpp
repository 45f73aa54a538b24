// The icon bar's hover captions are legible in both languages, drawn without smoothing at
// their small size.
#include <gtest/gtest.h>

#include <string>

#include "app/language.h"
#include "tests/support/caption_legibility.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/program_fixture.h"

namespace {

class CaptionLegibility : public testing::TestWithParam<WindowsLanguage> {};

TEST_P(CaptionLegibility, NoLetterOfACaptionIsASolidBlock) {
    HWND mainWindow = StartProgramForTest(1000, 700);
    DrawGraphAsUser(mainWindow, CommandCtfG); // so that every button has its caption
    windowsLanguage = GetParam();
    ExpectLegibleCaptions(mainWindow, 4);
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionLegibility,
                         testing::Values(WindowsLanguage::English, WindowsLanguage::Japanese),
                         [](const auto& info) {
                             return std::string(
                                 info.param == WindowsLanguage::Japanese ? "Japanese" : "English");
                         });

} // namespace
