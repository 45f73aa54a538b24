// A fresh folder for each test's files, removed afterwards, and whole-file bytes in and out.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Gives each test deriving from it an empty folder of its own under the system's temporary
// directory. SetUp builds the folder before the test body and TearDown deletes it, also after a
// failed assertion, so the helpers work only between the two. They take bare file names, except
// ReadBytes, which wants a full path.
class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Parameterised tests have slashes in their names, which would otherwise turn into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps test programs running at the same time apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("image_tests." + std::to_string(::getpid()) + "." + name);
        // Clears what a run that was cut short may have left under the same name.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    std::string WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) {
        const std::string path = PathOf(name);
        // The temporary stream closes at the end of this statement, so the bytes are flushed
        // before the path is returned. An existing file is replaced.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    static std::vector<unsigned char> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators take the bytes raw, without skipping white space. A file that
        // cannot be opened gives an empty vector.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The names in the folder, to show that a refused write left nothing behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so sorting makes the list comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
};
