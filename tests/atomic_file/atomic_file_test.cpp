// The atomic output file on real files in a fresh folder for each test: nothing appears
// before the commit, the commit replaces in one step, and the rules for links, read-only
// files, pipes, devices and long names; the named temporary file, the commit that keeps a
// file made meanwhile, and every failing call.
#include "atomic_file/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/failing_file_calls.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own, so that a listing through Names shows a stray
// temporary as plainly as the target.
class AtomicFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/atomic-file-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
    }
    // Runs after a failed ASSERT too, so a test that stops early still has its folder removed.
    void TearDown() override { fs::remove_all(folder_); }

    // The stream is a temporary object: the file is flushed and closed when the statement ends,
    // before a following Read.
    static void Write(const fs::path& file, const std::string& contents) {
        std::ofstream(file, std::ios::binary) << contents;
    }
    // A file that cannot be opened reads as an empty text, so a comparison with real contents
    // fails instead of throwing.
    static std::string Read(const fs::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), {}};
    }
    // A set makes the comparison independent of the order in which the system lists the folder.
    // Links are listed by their own names, even those that lead nowhere.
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
        // The inner block ends this object's life without a Commit, which must discard both
        // appended pieces.
        AtomicFile file(target.string());
        ASSERT_EQ(file.Problem(), "");
        ASSERT_TRUE(file.Append("new "));
        ASSERT_TRUE(file.Append("picture"));
        // Without a named temporary, the unfinished file must not show in the folder at all.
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
    // Nothing is appended: the commit alone has to carry the mode 0640 over to the new file.
    AtomicFile replaced(kept.string());
    ASSERT_TRUE(replaced.Commit()) << replaced.Problem();
    EXPECT_EQ(fs::status(kept).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The umask belongs to the whole process, so the test sets a known one: 0666 less 022 gives
    // the 0644 expected below.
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
    // A relative link is resolved from the folder that holds it, not from the working directory.
    fs::create_symlink("runs/run1.csv", folder_ / "latest.csv");
    AtomicFile through((folder_ / "latest.csv").string());
    // Place names the file behind the link. The expected path is canonical because the way to the
    // test folder may itself contain links.
    EXPECT_EQ(through.Place(), fs::canonical(folder_ / "runs" / "run1.csv").string());
    ASSERT_TRUE(through.Append("new"));
    ASSERT_TRUE(through.Commit()) << through.Problem();
    // A rename onto the link's own name would have turned it into a plain file.
    EXPECT_TRUE(fs::is_symlink(folder_ / "latest.csv"));
    EXPECT_EQ(Read(folder_ / "runs" / "run1.csv"), "new");

    fs::create_symlink("runs/gone.csv", folder_ / "dangling.csv");
    AtomicFile dangling((folder_ / "dangling.csv").string());
    // The refusal is known as soon as the object is made, and the Commit after it must fail
    // without creating the missing file.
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
    // Root can open a file for writing whatever its mode, so the refusal has to come from the
    // permission bits and not from a trial open.
    fs::permissions(folder_ / "read-only.csv", fs::perms::owner_read);
    fs::create_directory(folder_ / "sub");
    // The two capitalised texts are the system's messages for ENOENT and ENOTDIR, so those cases
    // depend on the C library's wording.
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
    // The file a.csv is never created, so Place has to work for a target that does not exist yet.
    const AtomicFile plain((folder_ / "a.csv").string());
    for (const fs::path& other :
         {folder_ / "." / "a.csv", folder_ / "sub" / ".." / "a.csv", folder_ / "sub/../a.csv"})
        EXPECT_EQ(AtomicFile(other.string()).Place(), plain.Place()) << other;
    // Guards against a Place that agrees too easily, for example one that gives the folder alone.
    EXPECT_NE(AtomicFile((folder_ / "b.csv").string()).Place(), plain.Place());
}

TEST_F(AtomicFileTest, ANameAsLongAsTheFolderAllowsIsWritten) {
    // 255 bytes is the longest name that common Linux file systems take, so a temporary named by
    // adding to the target's name would fail there.
    for (std::size_t length : {1, 9, 10, 200, 255}) {
        const fs::path target = folder_ / std::string(length, 'n');
        AtomicFile file(target.string());
        ASSERT_TRUE(file.Append("bytes")) << length << ": " << file.Problem();
        ASSERT_TRUE(file.Commit()) << length << ": " << file.Problem();
        EXPECT_EQ(Read(target), "bytes") << length;
    }
    // Five lengths give five files; a sixth name would be a leftover temporary.
    EXPECT_EQ(Names().size(), 5u);
}

TEST_F(AtomicFileTest, APipeIsOpenedOnlyAtTheFirstWriteAndWrittenInPlace) {
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // O_NONBLOCK lets the read end open at once with no writer present. With a reader in place,
    // opening the pipe for writing does not have to wait either.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    AtomicFile file(pipe.string());
    ASSERT_EQ(file.Problem(), "");
    // Zeroed so that the byte after the 7 of "through" ends the text when the buffer is read as a
    // string.
    char buffer[16] = {};
    EXPECT_LT(read(reader, buffer, sizeof buffer), 1); // no writer has opened it yet
    ASSERT_TRUE(file.Append("through"));
    ASSERT_TRUE(file.Commit()) << file.Problem();
    EXPECT_EQ(read(reader, buffer, sizeof buffer), 7);
    EXPECT_EQ(std::string(buffer), "through");
    close(reader);
    // A commit by rename would have put a plain file where the pipe was.
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(AtomicFileTest, AFullDeviceIsAFailedWrite) {
    AtomicFile full("/dev/full");
    ASSERT_EQ(full.Problem(), "");
    // The error may surface in Append or only in Commit, and either counts. If Append fails,
    // Commit is not called, and Problem must already hold the reason.
    const bool written = full.Append(std::string(1 << 16, 'x')) && full.Commit();
    EXPECT_FALSE(written);
    EXPECT_EQ(full.Problem(), "No space left on device");
}

TEST_F(AtomicFileTest, TwoWritersOfOneTargetEachWriteTheirOwnFileAndTheLastCommitWins) {
    const fs::path target = folder_ / "graph.bmp";
    // Both objects are open at the same time: with one shared temporary their bytes would mix, or
    // the first commit would take the second one's file away.
    AtomicFile first(target.string());
    AtomicFile second(target.string());
    ASSERT_TRUE(first.Append("first"));
    ASSERT_TRUE(second.Append("second"));
    ASSERT_TRUE(first.Commit()) << first.Problem();
    EXPECT_EQ(Read(target), "first");
    ASSERT_TRUE(second.Commit()) << second.Problem();
    EXPECT_EQ(Read(target), "second");
    EXPECT_EQ(Names(), std::set<std::string>{"graph.bmp"});
}

TEST_F(AtomicFileTest, AFailedRenameLeavesTheTargetAndRemovesTheWrittenFile) {
    const fs::path target = folder_ / "graph.bmp";
    // Made before the folder exists, because a target that is a folder at this point is refused at
    // once and the rename would not be reached.
    AtomicFile file(target.string());
    ASSERT_TRUE(file.Append("new"));
    // A folder with contents cannot be renamed over.
    fs::create_directory(target);
    Write(target / "inside", "x");
    EXPECT_FALSE(file.Commit());
    // This is the system's text for EISDIR from the rename, unlike the "is a folder" of the early
    // refusal.
    EXPECT_EQ(file.Problem(), "Is a directory");
    // Names lists the top level only, so the file inside the folder does not count, but a leftover
    // temporary would.
    EXPECT_EQ(Names(), std::set<std::string>{"graph.bmp"});
    EXPECT_TRUE(fs::is_directory(target));
}

// Gives another name at each call, "-waiting-1.tmp" and then "-waiting-2.tmp". The count runs on
// through the tests of one process, so a test must not rely on a particular number.
std::string FreshName() {
    static int count = 0;
    return "-waiting-" + std::to_string(++count) + ".tmp";
}

// The name to use first, and the source of others when that one is taken. It is passed by pointer
// and outlives the objects that use it.
constexpr AtomicFile::NamedTemporary kNamed{"-waiting.tmp", FreshName};

TEST_F(AtomicFileTest, ANamedTemporaryWaitsUnderItsNameUntilTheCommit) {
    const fs::path target = folder_ / "data.ctf";
    Write(target, "old");
    AtomicFile file(target.string(), AtomicFile::Sync::Disk, &kNamed);
    ASSERT_TRUE(file.Append("new"));
    // Unlike the nameless temporary of the first test, this one is visible, and its bytes can be
    // read under that name before the commit.
    EXPECT_EQ(Names(), (std::set<std::string>{"-waiting.tmp", "data.ctf"}));
    EXPECT_EQ(Read(folder_ / "-waiting.tmp"), "new");
    ASSERT_TRUE(file.Commit()) << file.Problem();
    EXPECT_EQ(Names(), std::set<std::string>{"data.ctf"});
    EXPECT_EQ(Read(target), "new");
}

// Whatever holds the name (a link to another file, a link to nothing, another file's hard
// link, a file left behind) is neither followed, written, removed nor replaced.
TEST_F(AtomicFileTest, AStaleFileUnderTheTemporaryNameIsLeftAsItIs) {
    struct Stale {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture and get both paths as
        // arguments.
        void (*make)(const fs::path& name, const fs::path& other);
        const char* left; // what the stale name reads afterwards; null for a link
    };
    const std::vector<Stale> stales{
        {"link", [](const fs::path& n, const fs::path& o) { fs::create_symlink(o, n); }, nullptr},
        {"link to nothing",
         [](const fs::path& n, const fs::path& o) { fs::create_symlink(o.string() + "-gone", n); },
         nullptr},
        {"hard link", [](const fs::path& n, const fs::path& o) { fs::create_hard_link(o, n); },
         "notes"},
        {"file", [](const fs::path& n, const fs::path&) { Write(n, "left behind"); },
         "left behind"},
    };
    const fs::path target = folder_ / "data.ctf";
    const fs::path other = folder_ / "notes.txt";
    const fs::path stale = folder_ / "-waiting.tmp";
    for (const Stale& c : stales) {
        SCOPED_TRACE(c.what);
        // Written afresh for each case, so that damage done in one round does not carry into the
        // next.
        Write(other, "notes");
        c.make(stale, other);
        AtomicFile file(target.string(), AtomicFile::Sync::Disk, &kNamed);
        ASSERT_TRUE(file.Append("new"));
        ASSERT_TRUE(file.Commit()) << file.Problem();
        EXPECT_EQ(Read(target), "new");
        // The link and the hard link both lead to this file, so a write through the stale name
        // would show here.
        EXPECT_EQ(Read(other), "notes");
        // is_symlink looks at the link itself, which also works for the one that leads nowhere and
        // cannot be read.
        if (c.left == nullptr)
            EXPECT_TRUE(fs::is_symlink(stale));
        else
            EXPECT_EQ(Read(stale), c.left);
        // Exactly three names: the temporary that was used in place of the taken one must be gone
        // after the commit.
        EXPECT_EQ(Names(), (std::set<std::string>{"-waiting.tmp", "data.ctf", "notes.txt"}));
        // Removes the link and not the file it leads to; the next case can be set up only when the
        // name is free.
        fs::remove(stale);
    }
}

TEST_F(AtomicFileTest, KeepingCommitsANewFileAndLeavesOneMadeMeanwhile) {
    const fs::path target = folder_ / "data.ctf";
    AtomicFile made(target.string());
    ASSERT_TRUE(made.Append("copied"));
    // With Keep, Commit returns true whether or not the new bytes took the place, as the second
    // half shows, so success alone does not tell which contents the target has.
    ASSERT_TRUE(made.Commit(AtomicFile::Existing::Keep)) << made.Problem();
    EXPECT_EQ(Read(target), "copied");

    AtomicFile late((folder_ / "late.ctf").string());
    ASSERT_TRUE(late.Append("late copy"));
    // Written after the object was made, so the clash exists only by the time of the commit.
    Write(folder_ / "late.ctf", "made meanwhile");
    ASSERT_TRUE(late.Commit(AtomicFile::Existing::Keep)) << late.Problem();
    EXPECT_EQ(Read(folder_ / "late.ctf"), "made meanwhile");
    EXPECT_EQ(Names(), (std::set<std::string>{"data.ctf", "late.ctf"}));
}

TEST_F(AtomicFileTest, AWriterThatSeeksWritesThroughTheDescriptor) {
    const fs::path target = folder_ / "stack.tif";
    AtomicFile file(target.string());
    const int descriptor = file.Descriptor();
    ASSERT_GE(descriptor, 0) << file.Problem();
    // The tail goes first: 5 bytes at offset 6, then 6 bytes at offset 0, 11 in all. On Linux a
    // descriptor in append mode would ignore the offsets and give the pieces in the wrong order.
    ASSERT_EQ(pwrite(descriptor, "world", 5, 6), 5);
    ASSERT_EQ(pwrite(descriptor, "hello ", 6, 0), 6);
    // Reading back needs a descriptor opened for both reading and writing.
    char back[5] = {};
    EXPECT_EQ(pread(descriptor, back, 5, 6), 5); // libtiff reads back what it wrote
    EXPECT_FALSE(fs::exists(target));
    ASSERT_TRUE(file.Commit()) << file.Problem();
    EXPECT_EQ(Read(target), "hello world");
}

// Each call fails in turn: the target stays as it was and nothing is left beside it.
TEST_F(AtomicFileTest, AFailingCallLeavesTheTargetAsItWas) {
    const fs::path target = folder_ / "graph.bmp";
    Write(target, "old");
    for (const FailingCall failing :
         {FailingCall::Create, FailingCall::Write, FailingCall::SyncFile, FailingCall::Rename}) {
        // Four calls with two kinds of temporary make eight rounds on one target, so each round
        // relies on the one before having left "old" in place.
        for (const AtomicFile::NamedTemporary* named :
             std::initializer_list<const AtomicFile::NamedTemporary*>{&kNamed, nullptr}) {
            SCOPED_TRACE(int(failing));
            AtomicFile file(target.string(), AtomicFile::Sync::Disk, named);
            // Set up after the object is made, yet a failing Create must still be met, so the
            // temporary may not be created before the first Append.
            const FailingFileCalls calls(failing, 1);
            const bool written = file.Append("new") && file.Commit();
            EXPECT_FALSE(written);
            EXPECT_EQ(file.Problem(), "Input/output error");
            EXPECT_EQ(Read(target), "old");
            // Checked while the object is still alive: the temporary has to go when the call
            // fails, not just in the destructor.
            EXPECT_EQ(Names(), std::set<std::string>{"graph.bmp"});
        }
    }
}

} // namespace
