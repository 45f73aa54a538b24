// Every recorded scene of quenmar, to the pixel and to the byte.
#include <gtest/gtest.h>

#include "tests/support/pixel_records.h"

namespace {

class WindowPixels : public testing::TestWithParam<std::string> {};

TEST_P(WindowPixels, AreAsRecorded) {
    ExpectSceneAsRecorded("quenmar", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowPixels, testing::ValuesIn(RecordedScenes()),
                         [](const auto& info) { return info.param; });

} // namespace
