// The atomic output file on real files in a fresh folder for each test: nothing appears
// before the commit, the commit replaces in one step, and the rules for links, read-only
// files, pipes, devices and long names.
#include "atomic_file/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/atomic-file-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }

    static void Write(const fs::path& file, const std::string& contents) {
        std::ofstream(file, std::ios::binary) << contents;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), {}};
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path folder_;
};

TEST_F(AtomicFileTest, NothingIsSeenBeforeTheCommitAndAnAbandonedFileVanishes) {
    const fs::path target = folder_ / "graph.png";
    Write(target, "old");
    {
        AtomicFile file(target.string());
        ASSERT_EQ(file.Problem(), "");
        ASSERT_TRUE(file.Append("new "));
        ASSERT_TRUE(file.Append("picture"));
        EXPECT_EQ(Names(), std::set<std::string>{"graph.png"});
        EXPECT_EQ(Read(target), "old");
    }
    EXPECT_EQ(Read(target), "old");
    AtomicFile file(target.string());
    ASSERT_TRUE(file.Append("new picture"));
    ASSERT_TRUE(file.Commit()) << file.Problem();
    EXPECT_EQ(Read(target), "new picture");
    EXPECT_EQ(Names(), std::set<std::string>{"graph.png"});
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
    const fs::path kept = folder_ / "kept.csv";
    Write(kept, "old");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    AtomicFile replaced(kept.string());
    ASSERT_TRUE(replaced.Commit()) << replaced.Problem();
    EXPECT_EQ(fs::status(kept).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const mode_t mask = umask(022);
    AtomicFile made((folder_ / "new.csv").string());
    ASSERT_TRUE(made.Commit()) << made.Problem();
    umask(mask);
    EXPECT_EQ(fs::status(folder_ / "new.csv").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(AtomicFileTest, ALinkIsFollowedAndALinkToNothingIsRefused) {
    fs::create_directory(folder_ / "runs");
    Write(folder_ / "runs" / "run1.csv", "old");
    fs::create_symlink("runs/run1.csv", folder_ / "latest.csv");
    AtomicFile through((folder_ / "latest.csv").string());
    EXPECT_EQ(through.Place(), fs::canonical(folder_ / "runs" / "run1.csv").string());
    ASSERT_TRUE(through.Append("new"));
    ASSERT_TRUE(through.Commit()) << through.Problem();
    EXPECT_TRUE(fs::is_symlink(folder_ / "latest.csv"));
    EXPECT_EQ(Read(folder_ / "runs" / "run1.csv"), "new");

    fs::create_symlink("runs/gone.csv", folder_ / "dangling.csv");
    AtomicFile dangling((folder_ / "dangling.csv").string());
    EXPECT_EQ(dangling.Problem(), "is a link to a file that does not exist");
    EXPECT_FALSE(dangling.Commit());
    EXPECT_FALSE(fs::exists(folder_ / "runs" / "gone.csv"));
}

TEST_F(AtomicFileTest, RefusesWhatMayNotOrCannotBeReplaced) {
    struct Case {
        const char* what;
        std::string path;
        std::string problem;
    };
    Write(folder_ / "read-only.csv", "kept");
    fs::permissions(folder_ / "read-only.csv", fs::perms::owner_read);
    fs::create_directory(folder_ / "sub");
    const std::vector<Case> cases{
        {"no write bit, even for root", (folder_ / "read-only.csv").string(),
         "the file is read-only (it has no write permission)"},
        {"a folder", (folder_ / "sub").string(), "is a folder"},
        {"a name ending in a slash", (folder_ / "sub").string() + "/", "is a folder"},
        {"a missing folder", (folder_ / "none" / "a.csv").string(), "No such file or directory"},
        {"a file for a folder", (folder_ / "read-only.csv").string() + "/a.csv", "Not a directory"},
        {"no name", "", "the file name is empty"},
    };
    for (const Case& c : cases) {
        AtomicFile file(c.path);
        EXPECT_EQ(file.Problem(), c.problem) << c.what;
        EXPECT_FALSE(file.Append("x")) << c.what;
    }
    EXPECT_EQ(Read(folder_ / "read-only.csv"), "kept");
}

TEST_F(AtomicFileTest, TwoSpellingsOfOneFileHaveOnePlace) {
    fs::create_directory(folder_ / "sub");
    const AtomicFile plain((folder_ / "a.csv").string());
    for (const fs::path& other :
         {folder_ / "." / "a.csv", folder_ / "sub" / ".." / "a.csv", folder_ / "sub/../a.csv"})
        EXPECT_EQ(AtomicFile(other.string()).Place(), plain.Place()) << other;
    EXPECT_NE(AtomicFile((folder_ / "b.csv").string()).Place(), plain.Place());
}

TEST_F(AtomicFileTest, ANameAsLongAsTheFolderAllowsIsWritten) {
    for (std::size_t length : {1, 9, 10, 200, 255}) {
        const fs::path target = folder_ / std::string(length, 'n');
        AtomicFile file(target.string());
        ASSERT_TRUE(file.Append("bytes")) << length << ": " << file.Problem();
        ASSERT_TRUE(file.Commit()) << length << ": " << file.Problem();
        EXPECT_EQ(Read(target), "bytes") << length;
    }
    EXPECT_EQ(Names().size(), 5u);
}

TEST_F(AtomicFileTest, APipeIsOpenedOnlyAtTheFirstWriteAndWrittenInPlace) {
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    AtomicFile file(pipe.string());
    ASSERT_EQ(file.Problem(), "");
    char buffer[16] = {};
    EXPECT_LT(read(reader, buffer, sizeof buffer), 1); // no writer has opened it yet
    ASSERT_TRUE(file.Append("through"));
    ASSERT_TRUE(file.Commit()) << file.Problem();
    EXPECT_EQ(read(reader, buffer, sizeof buffer), 7);
    EXPECT_EQ(std::string(buffer), "through");
    close(reader);
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(AtomicFileTest, AFullDeviceIsAFailedWrite) {
    AtomicFile full("/dev/full");
    ASSERT_EQ(full.Problem(), "");
    const bool written = full.Append(std::string(1 << 16, 'x')) && full.Commit();
    EXPECT_FALSE(written);
    EXPECT_EQ(full.Problem(), "No space left on device");
}

} // namespace
