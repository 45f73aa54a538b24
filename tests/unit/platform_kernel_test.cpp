// Kernel services: global memory, unbuffered files, initialisation files, the code page,
// the Windows directory, process start and thread priority.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/automation.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder that is the current directory for the test.
class KernelInFolder : public testing::Test {
  protected:
    // Each test gets its own folder, so files of one test can't be found by another. mkdtemp
    // replaces the six X characters in place, which is why the pattern is a writable array and not
    // a pointer to a literal.
    void SetUp() override {
        char pattern[] = "/tmp/kernel_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        fs::current_path(folder_);
    }
    // Leaves the folder before deleting it, so the process is never left with a current directory
    // that no longer exists.
    void TearDown() override {
        fs::current_path("/");
        fs::remove_all(folder_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when this
    // returns. Binary mode keeps the line endings given. The parent folder must already exist,
    // because a failed open is not reported here.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    // Stream buffer iterators copy raw bytes, so NULs and white space survive. A file that can't
    // be opened reads as an empty string.
    static std::string Read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    fs::path folder_;
};

// Follows one block through its lock count. Two locks raise it to 2, the first unlock leaves 1 and
// returns true, and the second reaches 0 and returns false. GlobalFree returns null on success and
// the handle itself on failure, so a second free must hand the block back.
TEST(GlobalMemory, ZeroInitialisedBlockLocksToZeroes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1384);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 1384u);
    auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    // ASSERT stops at the first byte that isn't zero, where EXPECT could report up to 1384
    // failures.
    for (int i = 0; i < 1384; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(GlobalLock(block), bytes); // the address holds while locked
    EXPECT_TRUE(GlobalUnlock(block));    // still locked once
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block);
}

TEST(GlobalMemory, ImpossibleSizeGivesNoBlock) {
    // One more than half of SIZE_MAX, 2 to the power 63 with a 64-bit size_t, is more than an
    // allocator can supply. The failure has to come back as a null handle, not as an exception.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_MAX / 2 + 1), nullptr);
}

TEST_F(KernelInFolder, CreateTruncatesAndWriteReturnsTheCount) {
    // These 24 bytes are longer than the 5 written below, so a file that was opened without
    // truncation would keep a visible tail.
    Write("graph.bmp", "an older and longer file");
    HFILE file = _lcreat("graph.bmp", 0);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_hwrite(file, "BM", 2), 2);
    // The data starts with a NUL, so the length must come from the count argument. The comparison
    // below passes 5 to std::string for the same reason.
    EXPECT_EQ(_hwrite(file, "\0\1\2", 3), 3);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(Read(folder_ / "graph.bmp"), std::string("BM\0\1\2", 5));
    // Creating a file doesn't create its folder.
    EXPECT_EQ(_lcreat("missing/graph.bmp", 0), HFILE_ERROR);
}

// On Linux, /dev/full opens normally but refuses each write for lack of space. Both a short count
// and a negative error value satisfy the check, and the failure has to show in the write itself,
// not at the close.
TEST(UnbufferedFiles, WriteToAFullDeviceFallsShort) {
    HFILE file = _lcreat("/dev/full", 0);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_LT(_hwrite(file, "0123456789abcd", 14), 14);
    _lclose(file);
}

TEST_F(KernelInFolder, ProfileStringsAreFoundByCaseInsensitiveNames) {
    // The text mixes the forms a reader must accept: both kinds of line ending, blanks around name
    // and value, quotes, a commented-out key, an empty value and the same key in two sections.
    Write("system.ini", "[boot]\nshell=progman.exe\n"
                        "; codepage=850 in a comment\n"
                        "[Boot.Description]\r\n"
                        "  CodePage =  932  \r\n"
                        "language=\"Japanese\"\n"
                        "long=123456789012\n"
                        "empty=\n"
                        "[other]\ncodepage=437\n");
    struct Case {
        const char* section;
        const char* key;
        DWORD size;
        const char* expected;
    };
    const std::string path = (folder_ / "system.ini").string();
    // The size counts the terminating NUL, so size 10 cuts 123456789012 to the nine characters
    // 123456789. A key with an empty value gives an empty string, while a missing key or section
    // gives the default 437. The codepage inside the comment must not be found under boot.
    for (const Case& lookup :
         {Case{"boot.description", "codepage", 10, "932"},
          Case{"BOOT.DESCRIPTION", "CODEPAGE", 10, "932"}, Case{"boot", "shell", 20, "progman.exe"},
          Case{"boot.description", "language", 20, "Japanese"},
          Case{"boot.description", "long", 10, "123456789"},
          Case{"boot.description", "empty", 10, ""}, Case{"boot.description", "missing", 10, "437"},
          Case{"no such section", "codepage", 10, "437"}, Case{"boot", "codepage", 10, "437"}}) {
        SCOPED_TRACE(std::string(lookup.section) + "/" + lookup.key);
        // Filled beforehand so that a call which writes nothing is noticed, above all where an
        // empty string is expected. The 32 bytes cover the largest size in the table, 20.
        char buffer[32] = "garbage";
        const DWORD length = GetPrivateProfileString(lookup.section, lookup.key, "437", buffer,
                                                     lookup.size, path.c_str());
        EXPECT_STREQ(buffer, lookup.expected);
        // The returned length leaves out the NUL and counts what was stored after any cut: 9 for
        // the long value, 0 for the empty one.
        EXPECT_EQ(length, std::string(lookup.expected).size());
    }
}

TEST_F(KernelInFolder, ProfilePathsMayUseBackslashes) {
    fs::create_directory(folder_ / "windows");
    Write("windows/system.ini", "[boot.description]\ncodepage=850\n");
    char buffer[10];
    // Mixes both separators in one path; the backslash has to lead into the windows folder instead
    // of being taken as part of a file name.
    const std::string path = folder_.string() + "/windows\\system.ini";
    GetPrivateProfileString("boot.description", "codepage", "932", buffer, 10, path.c_str());
    EXPECT_STREQ(buffer, "850");
    // A file that doesn't exist acts like a missing key. The buffer still holds 850 from the call
    // before, so the default must really be written.
    GetPrivateProfileString("boot.description", "codepage", "932", buffer, 10,
                            (folder_ / "nowhere.ini").c_str());
    EXPECT_STREQ(buffer, "932");
}

TEST(WindowsDirectory, ComesFromWindirOrTheDefault) {
    char buffer[128];
    // The environment the test was started in may define WINDIR, so it is removed before the
    // default is checked.
    unsetenv("WINDIR");
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer),
              std::string("/usr/local/share/quenmar/windows").size());
    EXPECT_STREQ(buffer, "/usr/local/share/quenmar/windows");
    setenv("WINDIR", "/opt/win", 1);
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 8u);
    EXPECT_STREQ(buffer, "/opt/win");
    // On success the result leaves out the NUL, 8 for /opt/win; when the buffer is too small it
    // includes it, 9. A caller can therefore tell failure by a result larger than the size it
    // passed.
    EXPECT_EQ(GetWindowsDirectory(buffer, 5), 9u); // too small: the size it needs
}

TEST(CodePage, FollowsTheLocale) {
    struct Case {
        const char* all;
        const char* ctype;
        const char* lang;
        UINT codePage;
    };
    // LC_ALL outranks LC_CTYPE, which outranks LANG. An empty LC_ALL counts as unset, so the
    // second row is decided by ja_JP.eucJP. In the third row en_GB wins over two Japanese values.
    // The expected page changes between rows within one process, so the locale can't be read once
    // and kept.
    for (const Case& locale :
         {Case{"ja_JP.UTF-8", nullptr, nullptr, 932}, Case{"", "ja_JP.eucJP", "en_US.UTF-8", 932},
          Case{"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", 1252},
          Case{nullptr, nullptr, "ja", 932}, Case{nullptr, nullptr, "C", 1252},
          Case{nullptr, nullptr, "de_DE.UTF-8", 1252}, Case{nullptr, nullptr, nullptr, 1252}}) {
        // Null removes the variable, while an empty string sets it to an empty value; the table
        // needs both. Removing also clears what the previous row left behind.
        const auto set = [](const char* name, const char* value) {
            value ? setenv(name, value, 1) : unsetenv(name);
        };
        set("LC_ALL", locale.all);
        set("LC_CTYPE", locale.ctype);
        set("LANG", locale.lang);
        EXPECT_EQ(GetACP(), locale.codePage)
            << (locale.all ? locale.all : "-") << " " << (locale.ctype ? locale.ctype : "-") << " "
            << (locale.lang ? locale.lang : "-");
    }
}

TEST_F(KernelInFolder, ProcessesStartByFileNameInTheCurrentFolder) {
    Write("grabelo", "#!/bin/sh\nexit 0\n");
    // A newly written file has no execute permission, so it is added here. The file vistomo goes
    // without it and must therefore fail to start.
    fs::permissions(folder_ / "grabelo", fs::perms::owner_all);
    Write("vistomo", "not a program\n");
    STARTUPINFO startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process;
    // CreateProcess takes the command line as a writable buffer, so a string literal would not do.
    char commandLine[] = "";
    // The program on disk is called grabelo, so the .exe ending has to be dropped to find it.
    EXPECT_TRUE(CreateProcess("grabelo.exe", commandLine, nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process));
    EXPECT_NE(process.dwProcessId, 0u);
    EXPECT_FALSE(CreateProcess("vistomo.exe", commandLine, nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process)); // not executable
    fs::current_path("/");
    EXPECT_FALSE(CreateProcess("grabelo.exe", commandLine, nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process)); // not in this folder
    // Of three attempts only the successful one is recorded, under the name the caller passed and
    // not the name on disk. The exact count needs a list without starts from earlier tests.
    ASSERT_EQ(AutomationStartedProcesses().size(), 1u);
    EXPECT_EQ(AutomationStartedProcesses()[0], "grabelo.exe");
}

TEST_F(KernelInFolder, OlderStartLooksAlongTheSearchPath) {
    fs::create_directory(folder_ / "bin");
    Write("bin/grabeno", "#!/bin/sh\nexit 0\n");
    fs::permissions(folder_ / "bin/grabeno", fs::perms::owner_all);
    // The search path now holds just this folder. The current directory is its parent, so the
    // program can be found only along the path.
    setenv("PATH", (folder_ / "bin").c_str(), 1);
    // WinExec reports success by a value above 31 and failure by a small error code, 2 being file
    // not found. The upper-case name must match the lower-case file without its ending.
    EXPECT_GT(WinExec("GRABENO.EXE", SW_SHOWNORMAL), 31u);
    EXPECT_EQ(WinExec("vistono.exe", SW_SHOWNORMAL), 2u);
    ASSERT_EQ(AutomationStartedProcesses().size(), 1u);
    EXPECT_EQ(AutomationStartedProcesses()[0], "GRABENO.EXE");
}

// The first check needs a thread whose priority hasn't been touched yet. Level 7 is not a valid
// one: the call fails, the earlier level stays, and the attempt isn't counted, which leaves 2
// changes from three calls.
TEST(ThreadPriority, KeepsTheLastLevelSet) {
    HANDLE thread = GetCurrentThread();
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_HIGHEST));
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_LOWEST));
    EXPECT_FALSE(SetThreadPriority(thread, 7));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_LOWEST);
    EXPECT_EQ(AutomationLastThreadPriority(), THREAD_PRIORITY_LOWEST);
    EXPECT_EQ(AutomationThreadPriorityChanges(), 2);
}

} // namespace
