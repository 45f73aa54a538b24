// Which catalogue the program uses: the current folder's, else the per-user one in the XDG
// data folder, copied from the installed catalogue on first use; and that reading and
// rewriting both go to the chosen file. Real files in a fresh folder for each test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_edit.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_location.h"

namespace {

namespace fs = std::filesystem;

// Each catalogue has its own first line and model names, so the bytes read back tell which file
// was used or copied.
const std::string kCurrentFolderCatalogue = "in the current folder\n*\n\n[CWD-1]";
const std::string kPerUserCatalogue = "per user\n*\n\n[USER-1]";
const std::string kInstalledCatalogue =
    "installed\n*\n\n" +
    FormatModelEntry({"INST-1", {"200", "0.2", "1.2", "1.5", "0", "0", "0.3"}}) + "\n\n" +
    FormatModelEntry({"INST-2", {"300", "0.1", "1.0", "1.4", "0", "0", "0.8"}}) + "\n\nend\n";

// The bare catalogue name has no parent path, and there is no folder to create for it. The stream
// is a temporary, closed at the end of its statement, so the bytes are in the file when this
// returns.
void Write(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Lists the folder in no particular order, so callers compare it with one name or none. This is
// how the tests notice a leftover temporary file.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// An environment variable set or unset for one test, restored afterwards.
class ScopedVariable {
  public:
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after another test had set it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Kept as a pointer, so the name must outlive the object; the tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

class CatalogueLocation : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "catalogue-home-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "work");
        fs::current_path(root_ / "work");
        Write(installed(), kInstalledCatalogue);
    }
    void TearDown() override {
        // The test folder must not be the current one when it is removed, or the next SetUp could
        // not ask for the current path.
        fs::current_path(previous_);
        fs::remove_all(root_);
    }

    fs::path installed() const { return root_ / "usr" / "share" / "orvalis" / "data.ctf"; }
    fs::path home() const { return root_ / "home"; }
    fs::path dataHome() const { return root_ / "data-home"; }
    fs::path perUser() const { return dataHome() / "orvalis" / "data.ctf"; }

    // These members are built before SetUp and destroyed after TearDown, so the variables cover
    // the whole test. Until a test sets its own values, both lead away from the real user's data.
    ScopedVariable homeVariable_{"HOME", (fs::temp_directory_path() / "no-such-home").string()};
    ScopedVariable dataHomeVariable_{"XDG_DATA_HOME", std::nullopt};
    fs::path previous_;
    fs::path root_;
};

// Only path texts are compared, so the folders need not exist. An empty or relative XDG_DATA_HOME
// counts as unset.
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
        const ScopedVariable dataHomeSet("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(PerUserCataloguePath(), c.expected) << c.dataHome.value_or("(unset)");
    }
}

TEST_F(CatalogueLocation, TheCurrentFolderComesFirstAndLeavesThePerUserCatalogueAlone) {
    const ScopedVariable dataHomeSet("XDG_DATA_HOME", dataHome().string());
    Write(CatalogueFileName, kCurrentFolderCatalogue);
    Write(perUser(), kPerUserCatalogue);
    EXPECT_EQ(ChooseCataloguePath(installed().string()), CatalogueFileName);
    EXPECT_EQ(Read(perUser()), kPerUserCatalogue);
}

TEST_F(CatalogueLocation, AnythingNamedDataCtfInTheCurrentFolderIsTheCurrentFoldersCatalogue) {
    // A catalogue the user put here but that cannot be read is reported as such, not
    // silently replaced by another one.
    const ScopedVariable dataHomeSet("XDG_DATA_HOME", dataHome().string());
    // The link points to nothing, so a check that follows links would report no file here. The
    // choice has to look at the directory entry itself.
    fs::create_symlink(root_ / "gone.ctf", CatalogueFileName);
    EXPECT_EQ(ChooseCataloguePath(installed().string()), CatalogueFileName);
    EXPECT_FALSE(fs::exists(dataHome()));
}

TEST_F(CatalogueLocation, WithoutOneInTheCurrentFolderTheExistingPerUserCatalogueIsUsedAsItIs) {
    const ScopedVariable dataHomeSet("XDG_DATA_HOME", dataHome().string());
    Write(perUser(), kPerUserCatalogue);
    EXPECT_EQ(ChooseCataloguePath(installed().string()), perUser().string());
    EXPECT_EQ(Read(perUser()), kPerUserCatalogue);
    EXPECT_EQ(Names(perUser().parent_path()), std::vector<std::string>{"data.ctf"});
}

TEST_F(CatalogueLocation, TheFirstUseCopiesTheInstalledCatalogueIntoNewPrivateFolders) {
    // The two rounds use different target folders, so the second is a first use as well.
    for (const bool viaHome : {false, true}) {
        const fs::path expected =
            viaHome ? home() / ".local" / "share" / "orvalis" / "data.ctf" : perUser();
        const ScopedVariable homeSet("HOME", home().string());
        const ScopedVariable dataHomeSet(
            "XDG_DATA_HOME", viaHome ? std::nullopt : std::optional(dataHome().string()));
        EXPECT_EQ(ChooseCataloguePath(installed().string()), expected.string());
        EXPECT_EQ(Read(expected), kInstalledCatalogue);
        EXPECT_EQ(Names(expected.parent_path()), std::vector<std::string>{"data.ctf"});
        // The new folder is open to its owner alone, whatever the installed one allows.
        EXPECT_EQ(fs::status(expected.parent_path()).permissions(), fs::perms::owner_all);
        EXPECT_EQ(Read(installed()), kInstalledCatalogue);
        EXPECT_TRUE(Names(".").empty());
    }
}

TEST_F(CatalogueLocation, WithNothingToCopyNoFolderIsMadeAndTheCatalogueIsMissing) {
    const ScopedVariable dataHomeSet("XDG_DATA_HOME", dataHome().string());
    fs::remove(installed());
    // The per-user path is still the answer when there is nothing to copy, although neither the
    // file nor its folders exist.
    EXPECT_EQ(ChooseCataloguePath(installed().string()), perUser().string());
    EXPECT_FALSE(fs::exists(dataHome()));
    EXPECT_EQ(OpenCatalogue(), nullptr);
}

TEST_F(CatalogueLocation, ReadingAndRewritingGoToThePerUserCatalogue) {
    const ScopedVariable dataHomeSet("XDG_DATA_HOME", dataHome().string());
    Write(perUser(), kInstalledCatalogue);
    // No path is passed and ChooseCataloguePath is not called first, so OpenCatalogue has to find
    // the per-user file by itself.
    std::FILE* catalogue = OpenCatalogue();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(ListModelNames(catalogue), (std::vector<std::string>{"INST-1", "INST-2"}));
    const OpenedEntry entry = OpenEntryForEdit(catalogue, "INST-1");
    const ChangeRegion region = RegionOfChange(catalogue, entry, "INST-1");
    // With nullopt in place of a new entry the region is taken out, which leaves INST-2 alone. The
    // file is then opened afresh, and the old handle is not used again.
    ASSERT_EQ(RewriteCatalogue(catalogue, region.start, region.end, std::nullopt),
              RewriteResult::Done);
    catalogue = OpenCatalogue();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(ListModelNames(catalogue), std::vector<std::string>{"INST-2"});
    std::fclose(catalogue);
    // The rewrite leaves no temporary file beside the catalogue, and the next check shows that
    // nothing was written to the current folder.
    EXPECT_EQ(Names(perUser().parent_path()), std::vector<std::string>{"data.ctf"});
    EXPECT_TRUE(Names(".").empty());
}

} // namespace
