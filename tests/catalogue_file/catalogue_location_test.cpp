// Which catalogue the program uses: the current folder's, else the per-user one in the XDG
// data folder, copied from the installed catalogue on first use; and that reading and
// rewriting both go to the chosen file. The command-line programs choose the same way but
// only read, the installed catalogue itself when there is no per-user one. Real files in a
// fresh folder for each test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_edit.h"
#include "catalogue_file/catalogue_file.h"
#include "catalogue_file/catalogue_location.h"
#include "catalogue_file/read_only_catalogue.h"

namespace {

namespace fs = std::filesystem;

// This catalogue and the per-user one hold a single name and no values, which is enough for tests
// that list names or compare bytes. The differing names show which file was read.
const std::string kCurrentFolderCatalogue = "in the current folder\n*\n\n[CWD-1]";
const std::string kPerUserCatalogue = "per user\n*\n\n[USER-1]";
// Two complete entries are needed here because this text is also rewritten and looked up. Deleting
// one must leave another, as the rewrite refuses to remove the last entry.
const std::string kInstalledCatalogue =
    "installed\n*\n\n" +
    FormatModelEntry({"INST-1", {"200", "0.2", "1.2", "1.5", "0", "0", "0.3"}}) + "\n\n" +
    FormatModelEntry({"INST-2", {"300", "0.1", "1.0", "1.4", "0", "0", "0.8"}}) + "\n\nend\n";

void Write(const fs::path& path, const std::string& bytes) {
    // A bare file name has an empty parent path, which create_directories cannot create, so the
    // step is skipped for files in the current folder.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so a comparison with one of the
    // catalogues above also fails when the file is absent.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every path under the folder with its bytes, so that a test sees anything made or changed.
std::vector<std::string> Tree(const fs::path& folder) {
    std::vector<std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string line = entry.path().string();
        // Folders and other non-regular items add their path alone, so even a new empty folder
        // changes the result.
        if (entry.is_regular_file()) line += "\n" + Read(entry.path());
        tree.push_back(line);
    }
    // Directory iteration has no fixed order, so two listings of the same tree can be compared
    // only after sorting.
    std::sort(tree.begin(), tree.end());
    return tree;
}

// Hidden files are listed too, so a leftover temporary file shows up. The order is unspecified,
// which does not matter while the tests expect one name or none.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// An environment variable set or unset for one test, restored afterwards.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string at once, because the pointer from getenv may
        // become invalid when setenv changes the variable. If the variable was unset, old_ stays
        // empty, which is distinct from a variable set to an empty text.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Nested objects for one variable are destroyed in reverse order, so each puts back what the
    // one outside it had set.
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after another object had changed
    // it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // The pointer is kept without copying the text, so the name must outlive the object; string
    // literals do.
    const char* name_;
    std::optional<std::string> old_;
};

// Each test works in root_/work, with the installed, home and data folders beside it. Listing the
// current folder therefore shows nothing but what the program put there.
class CatalogueLocation : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "catalogue-home-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "work");
        fs::current_path(root_ / "work");
        // The installed catalogue exists at the start of every test, while the per-user one does
        // not. A test for a missing installed catalogue removes it first.
        Write(installed(), kInstalledCatalogue);
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }

    fs::path installed() const { return root_ / "usr" / "share" / "orvalis" / "data.ctf"; }
    fs::path home() const { return root_ / "home"; }
    fs::path dataHome() const { return root_ / "data-home"; }
    // This is the per-user path only while a test has set XDG_DATA_HOME to dataHome(); the fixture
    // itself leaves that variable unset.
    fs::path perUser() const { return dataHome() / "orvalis" / "data.ctf"; }

    // These two members are set before SetUp and restored after TearDown. HOME names a folder that
    // should not exist, so a test that sets neither variable does not reach the real user's
    // catalogue.
    ScopedVariable homeVariable_{"HOME", (fs::temp_directory_path() / "no-such-home").string()};
    ScopedVariable dataHomeVariable_{"XDG_DATA_HOME", std::nullopt};
    fs::path previous_;
    fs::path root_;
};

// An absolute XDG_DATA_HOME is used as it is. Unset, empty and relative values all fall back to
// .local/share under HOME, as the XDG base directory rules require. The folders need not exist,
// since the test compares paths alone.
TEST_F(CatalogueLocation, ThePerUserCatalogueFollowsXdgDataHomeOrDefaultsUnderHome) {
    struct Case {
        std::optional<std::string> dataHome;
        std::string expected;
    };
    const std::string home = "/home/someone";
    const std::vector<Case> cases{
        {"/data/someone", "/data/someone/orvalis/data.ctf"},
        {std::nullopt, home + "/.local/share/orvalis/data.ctf"},
        {"", home + "/.local/share/orvalis/data.ctf"},
        {"relative/data", home + "/.local/share/orvalis/data.ctf"},
    };
    const ScopedVariable homeSet("HOME", home);
    for (const Case& c : cases) {
        // This object lives for one round, so each case starts from the value the fixture set. The
        // failure message prints "(unset)" to tell a missing variable from an empty one.
        const ScopedVariable dataHomeSet("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(PerUserCataloguePath(), c.expected) << c.dataHome.value_or("(unset)");
    }
}

TEST_F(CatalogueLocation, TheCurrentFolderComesFirstAndLeavesThePerUserCatalogueAlone) {
    const ScopedVariable dataHomeSet("XDG_DATA_HOME", dataHome().string());
    Write(CatalogueFileName, kCurrentFolderCatalogue);
    Write(perUser(), kPerUserCatalogue);
    // The result is the relative name itself, so it stays valid only as long as the current folder
    // does not change.
    EXPECT_EQ(ChooseCataloguePath(installed().string()), CatalogueFileName);
    EXPECT_EQ(Read(perUser()), kPerUserCatalogue);
}

TEST_F(CatalogueLocation, AnythingNamedDataCtfInTheCurrentFolderIsTheCurrentFoldersCatalogue) {
    // A catalogue the user put here but that cannot be read is reported as such, not
    // silently replaced by another one.
    const ScopedVariable dataHomeSet("XDG_DATA_HOME", dataHome().string());
    // The link's target does not exist. A check that follows links would find nothing here and go
    // on to the per-user catalogue, so the choice has to notice the link itself.
    fs::create_symlink(root_ / "gone.ctf", CatalogueFileName);
    EXPECT_EQ(ChooseCataloguePath(installed().string()), CatalogueFileName);
    // No data folder means that the installed catalogue was not copied as a substitute.
    EXPECT_FALSE(fs::exists(dataHome()));
}

// The installed catalogue is present and has different bytes, so copying it over the user's own
// file would be noticed.
TEST_F(CatalogueLocation, WithoutOneInTheCurrentFolderTheExistingPerUserCatalogueIsUsedAsItIs) {
    const ScopedVariable dataHomeSet("XDG_DATA_HOME", dataHome().string());
    Write(perUser(), kPerUserCatalogue);
    EXPECT_EQ(ChooseCataloguePath(installed().string()), perUser().string());
    EXPECT_EQ(Read(perUser()), kPerUserCatalogue);
    EXPECT_EQ(Names(perUser().parent_path()), std::vector<std::string>{"data.ctf"});
}

TEST_F(CatalogueLocation, TheFirstUseCopiesTheInstalledCatalogueIntoNewPrivateFolders) {
    // The rounds copy to different folders, so the second one is a first use as well. HOME is set
    // in both, and in the first XDG_DATA_HOME takes precedence over it.
    for (const bool viaHome : {false, true}) {
        const fs::path expected =
            viaHome ? home() / ".local" / "share" / "orvalis" / "data.ctf" : perUser();
        const ScopedVariable homeSet("HOME", home().string());
        const ScopedVariable dataHomeSet(
            "XDG_DATA_HOME", viaHome ? std::nullopt : std::optional(dataHome().string()));
        EXPECT_EQ(ChooseCataloguePath(installed().string()), expected.string());
        EXPECT_EQ(Read(expected), kInstalledCatalogue);
        EXPECT_EQ(Names(expected.parent_path()), std::vector<std::string>{"data.ctf"});
        // The new folder has mode 0700, open to its owner alone. The listing before this line also
        // shows that copying left no temporary file next to the catalogue.
        EXPECT_EQ(fs::status(expected.parent_path()).permissions(), fs::perms::owner_all);
        EXPECT_EQ(Read(installed()), kInstalledCatalogue);
        EXPECT_TRUE(Names(".").empty());
    }
}

TEST_F(CatalogueLocation, WithNothingToCopyNoFolderIsMadeAndTheCatalogueIsMissing) {
    const ScopedVariable dataHomeSet("XDG_DATA_HOME", dataHome().string());
    fs::remove(installed());
    // The per-user path is still returned although no file is there, so the absence becomes
    // visible when the catalogue is opened.
    EXPECT_EQ(ChooseCataloguePath(installed().string()), perUser().string());
    EXPECT_FALSE(fs::exists(dataHome()));
    EXPECT_EQ(OpenCatalogue(), nullptr);
}

// OpenCatalogue and RewriteCatalogue are given no path, so both have to settle on the per-user
// file by themselves. The names read after the rewrite show that the deletion reached the file
// that was listed before.
TEST_F(CatalogueLocation, ReadingAndRewritingGoToThePerUserCatalogue) {
    const ScopedVariable dataHomeSet("XDG_DATA_HOME", dataHome().string());
    Write(perUser(), kInstalledCatalogue);
    std::FILE* catalogue = OpenCatalogue();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(ListModelNames(catalogue), (std::vector<std::string>{"INST-1", "INST-2"}));
    // The listing has already moved the position in this stream, so opening an entry must not
    // depend on where the last scan stopped.
    const OpenedEntry entry = OpenEntryForEdit(catalogue, "INST-1");
    const ChangeRegion region = RegionOfChange(catalogue, entry, "INST-1");
    ASSERT_EQ(RewriteCatalogue(catalogue, region.start, region.end, std::nullopt),
              RewriteResult::Done);
    // The old stream was handed to RewriteCatalogue, so the result is read through a newly opened
    // one.
    catalogue = OpenCatalogue();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(ListModelNames(catalogue), std::vector<std::string>{"INST-2"});
    std::fclose(catalogue);
    // The folder listings show that the temporary file of the rewrite is gone and that none was
    // left in the current folder.
    EXPECT_EQ(Names(perUser().parent_path()), std::vector<std::string>{"data.ctf"});
    EXPECT_TRUE(Names(".").empty());
}

TEST_F(CatalogueLocation, ACommandLineProgramReadsWhereTheWindowReadsAndCreatesNothing) {
    struct Case {
        const char* what;
        bool currentFolder;
        bool perUserCatalogue;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases{
        {"all three: the current folder's", true, true, {"CWD-1"}},
        {"per user and installed: the per-user one", false, true, {"USER-1"}},
        {"installed only: the installed one itself, not copied",
         false,
         false,
         {"INST-1", "INST-2"}},
    };
    const ScopedVariable dataHomeSet("XDG_DATA_HOME", dataHome().string());
    for (const Case& c : cases) {
        // Each case clears what the previous one left. Removing something that is absent is not an
        // error, so the first round needs no exception.
        fs::remove(CatalogueFileName);
        fs::remove_all(dataHome());
        if (c.currentFolder) Write(CatalogueFileName, kCurrentFolderCatalogue);
        if (c.perUserCatalogue) Write(perUser(), kPerUserCatalogue);
        // The snapshot is taken after the case's files are written and before the catalogue is
        // opened, so any difference later comes from reading. With just the installed catalogue
        // present, a copy made on first use would show up here.
        const std::vector<std::string> before = Tree(root_);
        ReadOnlyCatalogue catalogue = ReadOnlyCatalogue::Open(installed().string());
        ASSERT_TRUE(catalogue.IsOpen()) << c.what << ": " << catalogue.Problem();
        EXPECT_EQ(catalogue.Names(), c.names) << c.what;
        EXPECT_EQ(catalogue.Problem(), "") << c.what;
        EXPECT_EQ(Tree(root_), before) << c.what;
    }
}

// Each round puts something other than a readable file under the catalogue's name. The search must
// stop there and report it, with the path still naming that place, and not move on to the per-user
// catalogue.
TEST_F(CatalogueLocation, ACatalogueNameThatIsTakenButUnreadableIsNamedWithItsCause) {
    // The per-user catalogue is readable: the message must not blame it.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string problem;
    };
    const ScopedVariable dataHomeSet("XDG_DATA_HOME", dataHome().string());
    Write(perUser(), kInstalledCatalogue);
    const std::vector<Case> cases{
        {"a folder", [] { fs::create_directory(CatalogueFileName); },
         "data.ctf in the current folder is a folder, not a catalogue file"},
        {"a dangling link", [&] { fs::create_symlink(root_ / "gone.ctf", CatalogueFileName); },
         "data.ctf in the current folder cannot be read: is a link to a file that does not "
         "exist"},
        {"a pipe", [] { ASSERT_EQ(mkfifo(CatalogueFileName, 0600), 0); },
         "data.ctf in the current folder is not a regular file"},
    };
    for (const Case& c : cases) {
        // remove_all deletes the folder, the link itself or the pipe, so each round can create its
        // own kind under the same name.
        fs::remove_all(CatalogueFileName);
        c.make();
        ReadOnlyCatalogue catalogue = ReadOnlyCatalogue::Open(installed().string());
        EXPECT_FALSE(catalogue.IsOpen()) << c.what;
        EXPECT_EQ(catalogue.Path(), CatalogueFileName) << c.what;
        EXPECT_EQ(catalogue.Problem(), c.problem) << c.what;
        EXPECT_TRUE(catalogue.Names().empty()) << c.what;
        // Names and LookUp may be called on a catalogue that did not open; they give an empty list
        // and NoCatalogue.
        EXPECT_EQ(catalogue.LookUp("INST").result, ModelLookupResult::NoCatalogue) << c.what;
    }
}

// Here the path is empty, unlike in the test above, because no place was chosen. The message lists
// the three places in the order in which they are tried.
TEST_F(CatalogueLocation, WithNoCatalogueAnywhereTheProblemNamesEveryPlaceLooked) {
    const ScopedVariable dataHomeSet("XDG_DATA_HOME", dataHome().string());
    fs::remove(installed());
    ReadOnlyCatalogue catalogue = ReadOnlyCatalogue::Open(installed().string());
    EXPECT_FALSE(catalogue.IsOpen());
    EXPECT_EQ(catalogue.Path(), "");
    EXPECT_EQ(catalogue.Problem(), "there is no catalogue: neither data.ctf in the current "
                                   "folder nor " +
                                       perUser().string() + " nor " + installed().string() +
                                       " exists");
    EXPECT_FALSE(fs::exists(dataHome()));
}

TEST_F(CatalogueLocation, ACommandLineLookUpMatchesAsTheWindowAndGivesTheWholeEntryName) {
    struct Case {
        const char* text;
        ModelLookupResult result;
        std::string entryName;
        std::string eo;
    };
    // HALF-3 has two of the seven values and the file ends after them, so there is no following
    // entry to supply the rest. Its name is still listed.
    const std::string incomplete = "\n\n[HALF-3] Eo(kV)=120; Alpha(mrad)=0.1;";
    Write(CatalogueFileName, kInstalledCatalogue + incomplete);
    // "T-2" is part of INST-2 but not of INST-1, so a match need not begin at the start of a name.
    // An incomplete entry gives its full name but no values: the first text is empty although the
    // file has 120 for it.
    const std::vector<Case> cases{
        {"INST", ModelLookupResult::Found, "INST-1", "200"}, // the first in file order
        {"T-2", ModelLookupResult::Found, "INST-2", "300"},
        {"inst", ModelLookupResult::NoMatch, "", ""}, // case-sensitive
        {"HALF", ModelLookupResult::Incomplete, "HALF-3", ""},
    };
    ReadOnlyCatalogue catalogue = ReadOnlyCatalogue::Open(installed().string());
    ASSERT_TRUE(catalogue.IsOpen());
    EXPECT_EQ(catalogue.Names(), (std::vector<std::string>{"INST-1", "INST-2", "HALF-3"}));
    // All look-ups use one open catalogue, after its names were listed, so each must search from
    // the beginning whatever was read before.
    for (const Case& c : cases) {
        const ModelLookup lookup = catalogue.LookUp(c.text);
        EXPECT_EQ(lookup.result, c.result) << c.text;
        EXPECT_EQ(lookup.entryName, c.entryName) << c.text;
        EXPECT_EQ(lookup.texts[0], c.eo) << c.text;
    }
}

} // namespace
