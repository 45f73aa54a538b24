/*
 * Exercises the replacement of a file in steps: prepare names a path to write to, the caller
 * writes there, and commit or abandon ends the sequence. Each test works in a fresh temporary
 * folder, so the list of names left in it shows whether a written file stayed behind. The cases
 * cover what the target holds before and after the last step, and targets that need other
 * treatment, such as a link, a device or a folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "output/file_replacement.h"

namespace fs = std::filesystem;

namespace {

class FileReplacementTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/file-replacement-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The temporary stream is closed at the end of the statement, so the contents are on file
    // before the next step looks at them. An existing file is truncated first.
    static void Write(const fs::path& file, const std::string& contents) {
        std::ofstream(file, std::ios::binary) << contents;
    }
    // A file that cannot be opened reads as an empty string, so a comparison with expected
    // contents fails rather than throws.
    static std::string Read(const fs::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), {}};
    }
    // A set makes the comparison independent of the order in which the folder is listed.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path folder_;
};

TEST_F(FileReplacementTest, WritesBesideTheTargetUntilCommitted) {
    const fs::path target = folder_ / "graph.bmp";
    Write(target, "old");
    FileReplacement replacement;
    ASSERT_TRUE(PrepareFileReplacement(target.c_str(), &replacement));
    // The written file has to share the target's folder, because a rename replaces a file in one
    // step only within one file system.
    EXPECT_EQ(fs::path(replacement.writtenPath).parent_path(), folder_);
    EXPECT_NE(fs::path(replacement.writtenPath).filename(), "graph.bmp");
    Write(replacement.writtenPath, "new");
    // Until the commit a reader of the target still sees the complete old contents.
    EXPECT_EQ(Read(target), "old");

    EXPECT_TRUE(CommitFileReplacement(replacement));
    EXPECT_EQ(Read(target), "new");
    // The written file has taken the target's name, so no second entry may remain.
    EXPECT_EQ(Names(), std::set<std::string>{"graph.bmp"});
}

TEST_F(FileReplacementTest, AbandoningLeavesTheTargetAsItWas) {
    const fs::path target = folder_ / "graph.bmp";
    Write(target, "old");
    FileReplacement replacement;
    ASSERT_TRUE(PrepareFileReplacement(target.c_str(), &replacement));
    Write(replacement.writtenPath, "half");
    // The half-written file must be removed here, as nothing later in the sequence would do it.
    AbandonFileReplacement(replacement);
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"graph.bmp"});
}

TEST_F(FileReplacementTest, ANewFileAppearsOnlyWhenCommitted) {
    const fs::path target = folder_ / "new.bmp";
    FileReplacement replacement;
    ASSERT_TRUE(PrepareFileReplacement(target.c_str(), &replacement));
    Write(replacement.writtenPath, "new");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(CommitFileReplacement(replacement));
    EXPECT_EQ(Read(target), "new");
}

TEST_F(FileReplacementTest, TheReplacedFileKeepsItsPermissions) {
    const fs::path target = folder_ / "graph.bmp";
    Write(target, "old");
    // This is mode 0640. Under the common umask 022 a newly created file would get 0644, so
    // finding 0640 after the commit shows that the mode was carried over.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(target, mode);
    FileReplacement replacement;
    ASSERT_TRUE(PrepareFileReplacement(target.c_str(), &replacement));
    Write(replacement.writtenPath, "new");
    ASSERT_TRUE(CommitFileReplacement(replacement));
    EXPECT_EQ(fs::status(target).permissions(), mode);
}

TEST_F(FileReplacementTest, ThroughALinkTheFileItPointsToIsReplaced) {
    const fs::path real = folder_ / "real.bmp";
    const fs::path link = folder_ / "link.bmp";
    Write(real, "old");
    fs::create_symlink(real, link);
    FileReplacement replacement;
    ASSERT_TRUE(PrepareFileReplacement(link.c_str(), &replacement));
    Write(replacement.writtenPath, "new");
    ASSERT_TRUE(CommitFileReplacement(replacement));
    // A rename onto the link's own path would put a plain file in place of the link and leave
    // real.bmp old, so both the link and the contents behind it are checked.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(real), "new");
}

TEST_F(FileReplacementTest, ADeviceIsWrittenInPlace) {
    FileReplacement replacement;
    ASSERT_TRUE(PrepareFileReplacement("/dev/null", &replacement));
    // The written path is the device itself: a file renamed over it would replace the device node
    // with an ordinary file.
    EXPECT_EQ(replacement.writtenPath, "/dev/null");
}

TEST_F(FileReplacementTest, TwoReplacementsOfOneTargetWriteToDifferentFiles) {
    const fs::path target = folder_ / "graph.bmp";
    FileReplacement first;
    FileReplacement second;
    ASSERT_TRUE(PrepareFileReplacement(target.c_str(), &first));
    // The first file exists and is still uncommitted when the second is prepared, which is the
    // situation where a fixed name would let one writer overwrite the other.
    Write(first.writtenPath, "first");
    ASSERT_TRUE(PrepareFileReplacement(target.c_str(), &second));
    EXPECT_NE(first.writtenPath, second.writtenPath);
}

TEST_F(FileReplacementTest, AFailedCommitRemovesTheWrittenFile) {
    const fs::path target = folder_ / "graph.bmp";
    FileReplacement replacement;
    ASSERT_TRUE(PrepareFileReplacement(target.c_str(), &replacement));
    Write(replacement.writtenPath, "new");
    // A folder with contents cannot be renamed over.
    fs::create_directory(target);
    Write(target / "inside", "x");
    // Commit has to clean up on failure too; the set below would otherwise hold the written file
    // beside the folder.
    EXPECT_FALSE(CommitFileReplacement(replacement));
    EXPECT_EQ(Names(), std::set<std::string>{"graph.bmp"});
    EXPECT_TRUE(fs::is_directory(target));
}

} // namespace
