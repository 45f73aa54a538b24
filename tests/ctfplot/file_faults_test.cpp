// ctfplot's files under faults: a standard output that cannot be written, names at the
// limits, catalogues it may only read, pipes, links, read-only files and hostile texts. A
// refused or failed run says so with status 2 and leaves every file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "catalogue_file/catalogue_file.h"
#include "tests/ctfplot/ctfplot_run.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true; // the sanitizer's shadow memory needs the address space
#else
constexpr bool Sanitized = false;
#endif

// Maps each path under the folder, relative to it, to a text that stands for what is there, so
// that comparing two snapshots with == shows a file added, removed or changed. Folders are entries
// too, with the text "(other)".
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        // Links come first because is_regular_file and file_size follow them: a dangling link
        // would have no size to ask for. The target is kept as written, so a link turned into a
        // plain file shows as a change.
        if (entry.is_symlink()) {
            contents[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else {
            // A large file by its size, so that a failure's report stays small.
            const bool large = entry.is_regular_file() && entry.file_size() > 4096;
            // A pipe falls to "(other)" and is not opened, since reading it could wait for a
            // writer.
            contents[name] = large ? std::to_string(entry.file_size()) + " bytes"
                             : entry.is_regular_file() ? ReadFile(entry.path())
                                                       : "(other)";
        }
    }
    return contents;
}

// The text of a catalogue with one entry between an opening and a closing part. Callers write it
// in binary mode, so the entry's bytes reach the file unchanged.
std::string CatalogueWith(const ModelEntry& entry) {
    return "Models.\n*\n\n" + FormatModelEntry(entry) + "\n\nEnd of the models.\n";
}

// The values stay texts, as a catalogue holds them. The first is Eo: HostileTexts replaces it and
// expects the refusal to speak of Eo.
const ValueTexts kTem200Values{"200", "0.2", "1.2", "1.5", "0.000001", "0.000002", "0.3"};

TEST(StandardOutput, AFailedWriteIsRefusedWithStatusTwo) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::optional<std::string> standardOutput;
        std::string message;
    };
    // Every write to /dev/full fails with ENOSPC, and the words after the colon are the system's
    // own for that error. A closed descriptor gives EBADF and so other words.
    const std::string full = "ctfplot: cannot write standard output: No space left on device\n";
    const std::vector<Case> cases{
        {"samples to a full disk", {"--csv", "-"}, "/dev/full", full},
        {"the picture to a full disk", {"-o", "-"}, "/dev/full", full},
        {"the readout lines to a full disk", {}, "/dev/full", full},
        {"the help to a full disk", {"--help"}, "/dev/full", full},
        {"readouts to a closed descriptor",
         {"--json", "-"},
         std::nullopt,
         "ctfplot: cannot write standard output: Bad file descriptor\n"},
    };
    for (const Case& c : cases) {
        CtfplotRunSetting setting;
        setting.standardOutput = c.standardOutput;
        const CtfplotOutcome run = RunCtfplotWith(FreshFolder(), c.arguments, setting);
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_EQ(run.err, c.message) << c.what;
    }
}

// An open takes the lowest free descriptor, so with standard output closed a.csv could be given
// number 1, and the JSON meant for standard output would land in it.
TEST(StandardOutput, AClosedDescriptorNeverBecomesAnOutputFile) {
    const fs::path folder = FreshFolder();
    CtfplotRunSetting setting;
    setting.standardOutput = std::nullopt;
    const CtfplotOutcome run = RunCtfplotWith(folder, {"--csv", "a.csv", "--json", "-"}, setting);
    EXPECT_EQ(run.status, 2);
    // The files take their places before standard output is written.
    EXPECT_TRUE(ReadFile(folder / "a.csv").starts_with("g_per_nm,"));
    // A brace opens the JSON readouts and has no place in the samples, so finding one would mean
    // that the two were mixed.
    EXPECT_EQ(ReadFile(folder / "a.csv").find('{'), std::string::npos);
}

TEST(OutputNames, ANameAsLongAsTheFolderAllowsIsWritten) {
    const fs::path folder = FreshFolder();
    // 251 characters and a 4-character ending make 255 bytes, the usual limit for one name on
    // Linux. A working file named by adding anything to the output's name would be too long here;
    // the short name is the ordinary case beside it.
    for (const std::string& name : {std::string(251, 'c') + ".csv", std::string(251, 'b') + ".bmp",
                                    std::string(1, 'p') + ".png"}) {
        const std::string option = name.ends_with(".csv") ? "--csv" : "-o";
        const CtfplotOutcome run = RunCtfplot(folder, {option, name, "--quiet"});
        EXPECT_EQ(run.status, 0) << name.size() << " " << run.err;
        EXPECT_TRUE(fs::is_regular_file(folder / name)) << name.size();
    }
    EXPECT_EQ(Contents(folder).size(), 4u); // the catalogue and the three outputs, no other
}

TEST(OutputNames, JsonKeepsUtf8NamesAndShowsOtherBytesAsLatin1) {
    const fs::path folder = FreshFolder(false);
    const std::string name = "\xc3\x85-TEM \xe6\x97\xa5\xe6\x9c\xac"; // Å-TEM 日本
    // The folder has no shipped catalogue, so this file is the one read. The second entry follows
    // the closing text of the first; its name holds the single byte C5, which is not valid UTF-8
    // before a hyphen.
    std::ofstream(folder / "data.ctf", std::ios::binary)
        << CatalogueWith({name, kTem200Values}) + FormatModelEntry({"X\xc5-1", kTem200Values});
    // TEM is only a part of the entry's name, so the full name in the readouts comes from the
    // catalogue and not from the argument.
    const CtfplotOutcome utf8 = RunCtfplot(folder, {"--model", "TEM", "--json", "-"});
    EXPECT_NE(utf8.out.find("\"model_entry\": \"" + name + "\""), std::string::npos) << utf8.out;
    // A byte that is no UTF-8, here Latin-1's Å, stays one character.
    const CtfplotOutcome latin1 = RunCtfplot(folder, {"--model", "X\xc5", "--json", "-"});
    EXPECT_NE(latin1.out.find("\"model\": \"X\\u00c5\""), std::string::npos) << latin1.out;
}

TEST(Memory, TheMapsPeakIsRefusedBeforeItIsAllocated) {
    if (Sanitized) GTEST_SKIP() << "no address-space limit under ASan";
    // 28 bytes a pixel do not fit in 1500 MiB; the 22 once checked did, and the run
    // aborted on an allocation that failed.
    CtfplotRunSetting setting;
    // The shift turns MiB into bytes. The picture needs 8000 x 8000 x 28 = 1,792,000,000 bytes, or
    // 1709 MiB, which is over the limit; at 22 bytes a pixel it would be 1343 MiB and pass. A
    // change to the bytes per pixel changes the figure in the message below.
    setting.addressSpace = 1500ull << 20;
    const CtfplotOutcome run =
        RunCtfplotWith(FreshFolder(), {"--map", "map.png", "--size", "8000x8000"}, setting);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "ctfplot: --size 8000x8000: the picture needs 1709 MiB, more than the "
                       "memory available\n");
}

TEST(RefusedRuns, APipeNamedAsAnOutputHearsNothingOfARefusedRun) {
    const fs::path folder = FreshFolder();
    ASSERT_EQ(mkfifo((folder / "thon.png").c_str(), 0600), 0);
    // A reader, so that an open for writing would not wait.
    const int reader = open((folder / "thon.png").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The curve after --then is squared and the first is not, which is what gets the run refused.
    // Both outputs are named before that, so a program that opened or wrote them while reading its
    // arguments would be caught.
    const CtfplotOutcome run = RunCtfplot(
        folder, {"--thon", "thon.png", "--size", "64x64", "--csv", "c.csv", "--then", "--square"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "ctfplot: Different graph mode! Cannot compare graphs.\n");
    char byte = 0;
    // With the program gone the pipe has no writer, and read gives 0 when nothing was sent. One
    // byte written to it would give 1. The non-blocking open keeps this read from waiting.
    EXPECT_LE(read(reader, &byte, 1), 0);
    close(reader);
}

// A prefix with the program in bin/ and the catalogue in share/orvalis/, as installed.
fs::path InstalledProgram(const fs::path& prefix) {
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "orvalis");
    // copy_file keeps the permission bits, so the copy can be run.
    fs::copy_file(CTFPLOT, prefix / "bin" / "ctfplot");
    // The entry's name tells the tests which catalogue was used.
    std::ofstream(prefix / "share" / "orvalis" / "data.ctf", std::ios::binary)
        << CatalogueWith({"INSTALLED-200", kTem200Values});
    return prefix / "bin" / "ctfplot";
}

TEST(Catalogues, AreOnlyReadAndTheInstalledOneIsUsedInPlace) {
    const fs::path root = FreshFolder(false);
    CtfplotRunSetting setting;
    setting.program = InstalledProgram(root / "usr").string();
    // This folder does not exist yet but lies under root, so a per-user copy of the catalogue, if
    // the program made one, would show up in the comparison.
    setting.environment["XDG_DATA_HOME"] = (root / "data-home").string();
    fs::create_directory(root / "work");
    // The program's own bytes are no part of what is compared.
    const auto catalogues = [&] {
        auto contents = Contents(root);
        contents.erase("usr/bin/ctfplot");
        return contents;
    };
    const auto before = catalogues();
    const CtfplotOutcome refused = RunCtfplotWith(root / "work", {"--model", "NOPE"}, setting);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(catalogues(), before);
    // The lookup that succeeds is checked as well as the refused one, because a copy might be made
    // only once an entry is found.
    const CtfplotOutcome found = RunCtfplotWith(root / "work", {"--model", "200"}, setting);
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_NE(found.out.find("model entry          INSTALLED-200\n"), std::string::npos);
    EXPECT_EQ(catalogues(), before);
}

TEST(Catalogues, WhatHidesTheReadablePerUserCatalogueIsNamed) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& work)> make;
        std::string message;
    };
    const std::vector<Case> cases{
        {"a folder", [](const fs::path& work) { fs::create_directory(work / "data.ctf"); },
         "data.ctf in the current folder is a folder, not a catalogue file"},
        {"a dangling link",
         [](const fs::path& work) { fs::create_symlink("gone.ctf", work / "data.ctf"); },
         "data.ctf in the current folder cannot be read: is a link to a file that does not "
         "exist"},
    };
    for (const Case& c : cases) {
        const fs::path root = FreshFolder(false);
        fs::create_directories(root / "data-home" / "orvalis");
        // This catalogue could answer the request. The run must still stop at the data.ctf in the
        // current folder and name it, not pass over it silently.
        fs::copy_file(SHIPPED_CATALOGUE, root / "data-home" / "orvalis" / "data.ctf");
        fs::create_directory(root / "work");
        c.make(root / "work");
        CtfplotRunSetting setting;
        setting.environment["XDG_DATA_HOME"] = (root / "data-home").string();
        const CtfplotOutcome run = RunCtfplotWith(root / "work", {"--model", "TEM"}, setting);
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_EQ(run.err, "ctfplot: --model \"TEM\": " + c.message + "\n") << c.what;
    }
}

TEST(KilledRuns, LeaveNoFileBehind) {
    if (Sanitized) GTEST_SKIP() << "a large picture is slow under the sanitizers";
    const fs::path folder = FreshFolder();
    const auto before = Contents(folder);
    CtfplotRunSetting setting;
    // Killed as soon as anything new appears in the folder, or near the end of the run.
    setting.whileRunning = [&](int pid) {
        // At most 20000 waits of 200 microseconds, so about 4 seconds or somewhat more, before the
        // kill comes anyway.
        for (int i = 0; i < 20000; ++i) {
            // The catalogue is already one entry in the folder, so a count above 1 means that the
            // run has added something.
            if (std::distance(fs::directory_iterator(folder), fs::directory_iterator()) > 1) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // SIGKILL cannot be caught, so the program has no chance to tidy up: a partly written file
        // that had a name in the folder would stay there.
        kill(pid, SIGKILL);
    };
    const CtfplotOutcome run =
        RunCtfplotWith(folder, {"--size", "8000x8000", "-o", "big.bmp", "--quiet"}, setting);
    auto after = Contents(folder);
    // Only a whole picture may have come before the kill.
    if (after.contains("big.bmp")) {
        // A BMP with 4 bits a pixel: 14 bytes of file header, 40 of picture header, 16 colours of
        // 4 bytes, then 8000 rows of 4000 bytes, which need no padding as 4000 is a multiple of 4.
        // That makes 32000118 bytes, and Contents gives a file of this size as its byte count.
        EXPECT_EQ(after["big.bmp"], std::to_string(14 + 40 + 64 + 8000 / 2 * 8000) + " bytes");
        after.erase("big.bmp");
    }
    EXPECT_EQ(after, before);
}

TEST(Links, AreFollowedToTheFileTheyNameAndALinkToNothingIsRefused) {
    const fs::path folder = FreshFolder();
    fs::create_directory(folder / "runs");
    std::ofstream(folder / "runs" / "old.csv") << "an earlier run";
    // A relative target is resolved from the link's own folder, so the link leads to the file
    // written above.
    fs::create_symlink("runs/old.csv", folder / "latest.csv");
    fs::create_symlink("runs/gone.csv", folder / "dangling.csv");
    const CtfplotOutcome through = RunCtfplot(folder, {"--csv", "latest.csv"});
    EXPECT_EQ(through.status, 0) << through.err;
    // Renaming a finished file onto the name latest.csv would replace the link and leave old.csv
    // as it was; this check and the next rule that out.
    EXPECT_TRUE(fs::is_symlink(folder / "latest.csv"));
    EXPECT_TRUE(ReadFile(folder / "runs" / "old.csv").starts_with("g_per_nm,"));

    const auto before = Contents(folder);
    const CtfplotOutcome dangling = RunCtfplot(folder, {"--csv", "dangling.csv"});
    EXPECT_EQ(dangling.status, 2);
    EXPECT_EQ(dangling.err, "ctfplot: cannot write dangling.csv: is a link to a file that does "
                            "not exist\n");
    // Had the program created the missing target, runs/gone.csv would be a new entry here.
    EXPECT_EQ(Contents(folder), before);
}

TEST(ReadOnlyFiles, AFileWithoutWriteBitsIsKeptEvenForRoot) {
    const fs::path folder = FreshFolder();
    std::ofstream(folder / "kept.csv") << "kept";
    // Root may open a file for writing whatever its bits say, and a rename over it asks only for
    // rights on the folder. The refusal therefore has to come from looking at the write bits
    // themselves.
    fs::permissions(folder / "kept.csv", fs::perms::owner_read | fs::perms::group_read);
    const CtfplotOutcome run = RunCtfplot(folder, {"--csv", "kept.csv"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "ctfplot: cannot write kept.csv: the file is read-only (it has no write "
                       "permission)\n");
    EXPECT_EQ(ReadFile(folder / "kept.csv"), "kept");
}

TEST(HostileTexts, AreShownEscapedAndWhole) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string message;
    };
    const fs::path folder = FreshFolder(false);
    ValueTexts withNul = kTem200Values;
    // The length is given because a string built from the bare literal would end at the NUL and
    // hold only "2".
    withNul[0] = std::string("2\0x", 3);
    std::ofstream(folder / "data.ctf", std::ios::binary) << CatalogueWith({"NUL-200", withNul});
    const std::vector<Case> cases{
        {"a line break and a terminal escape",
         {"--eo", "12\n\x1b[31m"},
         "--eo \"12\\n\\x1b[31m\" is not a number: Input a proper value! (1<=Eo<=3500)"},
        {"a NUL byte of a catalogue value",
         {"--model", "NUL"},
         "--model \"NUL\" gives \"2\\x00x\" is not a number: Input a proper value! "
         "(1<=Eo<=3500)"},
    };
    for (const Case& c : cases) {
        const CtfplotOutcome run = RunCtfplot(folder, c.arguments);
        EXPECT_EQ(run.status, 2) << c.what;
        // The whole text is compared, so a raw control byte or a value cut short at the NUL fails:
        // the x after \x00 shows that the rest was kept.
        EXPECT_EQ(run.err, "ctfplot: " + c.message + "\n") << c.what;
    }
}

} // namespace
