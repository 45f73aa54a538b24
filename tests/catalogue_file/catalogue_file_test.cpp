// The catalogue file: scans, entry format and the rewrite, on small catalogues written into
// a fresh folder for each test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "atomic_file/file_calls.h"
#include "catalogue_file/catalogue_edit.h"
#include "catalogue_file/catalogue_file.h"
#include "tests/support/case_table.h"
#include "tests/support/failing_file_calls.h"

namespace {

namespace fs = std::filesystem;

// The star is the last byte of the header, so in a catalogue built by Catalogue the first entry's
// separator starts at offset kHeader.size(), which is 29. The region tests rely on that offset.
const std::string kHeader = "Models of the lab, by hand.\n*";
// These 21 bytes hold no bracket, semicolon or equals sign, so scans for names and values find
// nothing here. The length also lies between the 9 and 27 bytes that
// CatalogueEndIsAfterTheLastEntry shows to be accepted.
const std::string kTrailer = "\n\nEnd of the models.\n";

// The seven texts follow the order of the lines in the file: Eo, Alpha, Cs, Cc, dI/I, dV/V, dE.
// "TEM-200" is also part of "TEM-200F", so which of the two a search finds depends on their order
// in the catalogue under test.
const ModelEntry kTem200{"TEM-200", {"200.0", "0.2", "1.2", "1.5", "0.000001", "0.000002", "0.3"}};
// The exponent forms such as "2e2" would change if a value were parsed and printed again, so they
// show that the texts are carried as they stand.
const ModelEntry kTem200F{"TEM-200F", {"2e2", "0.05", "0.5", "1.1", "1e-7", "2e-7", "0.7"}};
const ModelEntry kTem300{"TEM-300", {"300", "0.1", "1.0", "1.4", "0", "0", "0.8"}};
const ModelEntry kNewModel{"NEW-120", {"120", "0.3", "2.0", "2.2", "0.000003", "0.000004", "1.5"}};

// The blank line belongs to the entry that follows it, not to the one before. This is how the
// rewrite lays entries out as well: replacing or deleting an entry takes its leading separator
// along.
std::string Separated(const ModelEntry& entry) {
    return "\n\n" + FormatModelEntry(entry);
}

// Nothing is added after an entry's last semicolon, so expected files can be built by listing the
// entries that should remain. With no entries the result is the header directly followed by the
// trailer.
std::string Catalogue(const std::vector<ModelEntry>& entries) {
    std::string text = kHeader;
    for (const ModelEntry& entry : entries)
        text += Separated(entry);
    return text + kTrailer;
}

// Found by the printer through the cases' namespace.
using case_table::CaseName;
using case_table::PrintTo;

// Each "\n" becomes "\r\n", so a separator grows from two bytes to four. That is still within the
// six that the search for a region start can cross.
std::string WithCrLf(const std::string& text) {
    std::string converted;
    for (const char character : text) {
        if (character == '\n') converted += '\r';
        converted += character;
    }
    return converted;
}

// Every test gets its own current folder because the catalogue is opened by a relative name. The
// current folder belongs to the whole process, so these tests cannot run side by side in threads
// of one process.
class CatalogueFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        // mkdtemp replaces the six X characters in this buffer, so the string has to be writable
        // and holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "catalogue-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::current_path(folder_);
    }

    void TearDown() override {
        UseFileCalls(nullptr);
        // The process leaves the folder before it is deleted; otherwise the next test would start
        // in a current folder that no longer exists.
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    static void WriteCatalogue(const std::string& bytes) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before any scan opens it. Binary mode keeps the CR LF bytes exactly as given.
        std::ofstream(CatalogueFileName, std::ios::binary) << bytes;
    }

    static std::string CatalogueBytes() {
        std::ifstream in(CatalogueFileName, std::ios::binary);
        // The empty braces are the end-of-stream iterator. A file that cannot be opened gives an
        // empty string, so comparing with a non-empty text also detects a catalogue that has
        // disappeared.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Runs one scan on a freshly opened data.ctf.
    template <typename Scan> static auto Scanned(Scan scan) {
        std::FILE* catalogue = OpenCatalogue();
        EXPECT_NE(catalogue, nullptr);
        // The result is taken before the file is closed, so a scan has to return finished data. A
        // test that needs two dependent steps, such as finding an entry and then reading its
        // values, does both inside one scan.
        auto result = scan(catalogue);
        std::fclose(catalogue);
        return result;
    }

    // What the parameter dialog's Change does: open the entry that `opened` finds, then
    // rewrite the region that `changedName` chooses.
    static RewriteResult Change(std::string_view opened, std::string_view changedName,
                                std::optional<std::string> entryText) {
        std::FILE* catalogue = OpenCatalogue();
        EXPECT_NE(catalogue, nullptr);
        const OpenedEntry entry = OpenEntryForEdit(catalogue, opened);
        const ChangeRegion region = RegionOfChange(catalogue, entry, changedName);
        // Without a text the region is removed; with one, the text takes the region's place. The
        // stream is handed to RewriteCatalogue as the last step, and unlike in Scanned it is
        // neither closed nor used here afterwards.
        return RewriteCatalogue(catalogue, region.start, region.end, entryText);
    }

    fs::path previous_;
    fs::path folder_;
};

// The last line ends with its semicolon and no newline. Separated and Catalogue depend on this,
// since the next separator or the trailer must follow that semicolon directly.
TEST_F(CatalogueFileTest, FormatsAnEntryLineByLine) {
    EXPECT_EQ(FormatModelEntry(kTem200F), "[TEM-200F]\n"
                                          " Eo(kV)=2e2;\n"
                                          " Alpha(mrad)=0.05;\n"
                                          " Cs(mm)=0.5;\n"
                                          " Cc(mm)=1.1;\n"
                                          " dI/I=1e-7;\n"
                                          " dV/V=2e-7;\n"
                                          " dE(eV)=0.7;");
}

// The names are deliberately out of alphabetical order and one occurs twice, so sorting or
// removing duplicates would both fail here.
TEST_F(CatalogueFileTest, ListsEveryNameInFileOrderDuplicatesIncluded) {
    WriteCatalogue(Catalogue({kTem300, kTem200, kTem300}));
    EXPECT_EQ(Scanned(ListModelNames), (std::vector<std::string>{"TEM-300", "TEM-200", "TEM-300"}));
}

// "[TEM-4" has no closing bracket before the end of the file, so the scan ends without a complete
// name to report.
TEST_F(CatalogueFileTest, LeavesAnUnfinishedNameAtTheEndUnlisted) {
    WriteCatalogue(Catalogue({kTem200}) + "[TEM-4");
    EXPECT_EQ(Scanned(ListModelNames), std::vector<std::string>{"TEM-200"});
}

struct SearchCase {
    const char* text;
    bool found;
    const char* nameAtPlace; // the found entry, or the last one scanned
};

// The catalogue holds TEM-200F, TEM-200 and TEM-300 in that order. Searching for "TEM-200"
// therefore gives TEM-200F: the first name that contains the text wins, even when a later one is
// equal to it.
class CatalogueSearchTest : public CatalogueFileTest,
                            public ::testing::WithParamInterface<SearchCase> {};

TEST_P(CatalogueSearchTest, FindsTheFirstNameContainingTheText) {
    WriteCatalogue(Catalogue({kTem200F, kTem200, kTem300}));
    const SearchCase& search = GetParam();
    const EntryPlace place =
        Scanned([&](std::FILE* catalogue) { return FindModelEntry(catalogue, search.text); });
    EXPECT_EQ(place.found, search.found);
    const std::string bytes = CatalogueBytes();
    // nameStart is the offset of the first character of the name and nameEnd the offset just after
    // the closing bracket. For TEM-200F they are 9 apart, so one is subtracted to get the 8
    // characters of the name.
    EXPECT_EQ(bytes.substr(place.nameStart, place.nameEnd - place.nameStart - 1),
              search.nameAtPlace);
    EXPECT_EQ(bytes[place.nameStart - 1], '[');
}

// The empty text is contained in every name and so finds the first entry. A failed search, as with
// "tem" in the wrong case, still leaves the place at the last entry scanned, so callers must look
// at found before they use it.
INSTANTIATE_TEST_SUITE_P(Texts, CatalogueSearchTest,
                         ::testing::Values(SearchCase{"200", true, "TEM-200F"},
                                           SearchCase{"M-3", true, "TEM-300"},
                                           SearchCase{"TEM-200", true, "TEM-200F"},
                                           SearchCase{"", true, "TEM-200F"},
                                           SearchCase{"tem", false, "TEM-300"},
                                           SearchCase{"TEM-300X", false, "TEM-300"}));

// The match goes one way: the name must contain the text. TEM-200 is a part of "TEM-200F" but does
// not contain it.
TEST_F(CatalogueFileTest, DoesNotFindANameThatIsOnlyPartOfTheText) {
    WriteCatalogue(Catalogue({kTem200, kTem300}));
    EXPECT_FALSE(
        Scanned([](std::FILE* catalogue) { return FindModelEntry(catalogue, "TEM-200F"); }).found);
}

// Both line endings must give the same texts, so no carriage return may end up in a value. The
// blanks around " 0.5 " must survive too, as nothing is trimmed.
TEST_F(CatalogueFileTest, ReadsValuesVerbatimAndEndsTheRegionAfterTheLastOne) {
    for (const bool crLf : {false, true}) {
        SCOPED_TRACE(crLf ? "CR LF" : "LF");
        ModelEntry spaced = kTem200F;
        spaced.valueTexts[2] = " 0.5 ";
        const std::string text = Catalogue({kTem200, spaced, kTem300});
        WriteCatalogue(crLf ? WithCrLf(text) : text);
        const auto [place, values] = Scanned([](std::FILE* catalogue) {
            const EntryPlace found = FindModelEntry(catalogue, "200F");
            return std::pair(found, ReadModelValues(catalogue, found.nameEnd));
        });
        EXPECT_TRUE(values.complete);
        EXPECT_EQ(values.texts, spaced.valueTexts);
        const std::string bytes = CatalogueBytes();
        // regionEnd is an offset in bytes just after the seventh semicolon, so in the CR LF round
        // it counts the carriage returns as well.
        EXPECT_EQ(bytes.substr(values.regionEnd - 5, 5), "=0.7;");
    }
}

// Reading goes on until seven values are collected and does not stop at an opening bracket. SHORT
// has two of its own, so index 2 holds TEM-300's first value and index 6 its fifth (6 - 2 = 4).
// The rewrite refuses to change such an entry, as the malformed cases show.
TEST_F(CatalogueFileTest, TakesMissingValuesFromTheNextEntry) {
    WriteCatalogue(kHeader + "\n\n[SHORT]\n Eo(kV)=100;\n Alpha(mrad)=0.1;" + Separated(kTem300) +
                   kTrailer);
    const ModelValues values = Scanned([](std::FILE* catalogue) {
        return ReadModelValues(catalogue, FindModelEntry(catalogue, "SHORT").nameEnd);
    });
    EXPECT_TRUE(values.complete);
    EXPECT_EQ(values.texts[1], "0.1");
    EXPECT_EQ(values.texts[2], kTem300.valueTexts[0]);
    EXPECT_EQ(values.texts[6], kTem300.valueTexts[4]);
}

// A value counts once its semicolon has been read. "0.1" is cut off by the end of the file, so its
// text stays empty while the finished "100" is kept.
TEST_F(CatalogueFileTest, StopsReadingValuesAtTheEndOfTheFile) {
    WriteCatalogue(kHeader + "\n\n[SHORT]\n Eo(kV)=100;\n Alpha(mrad)=0.1");
    const ModelValues values = Scanned([](std::FILE* catalogue) {
        return ReadModelValues(catalogue, FindModelEntry(catalogue, "SHORT").nameEnd);
    });
    EXPECT_FALSE(values.complete);
    EXPECT_EQ(values.texts[0], "100");
    EXPECT_EQ(values.texts[1], "");
}

// The name has 24 characters and the value 12, more than the 18 and 11 that EntryFitTest accepts
// for an entry to be written. Such entries may already stand in a file, so reading must not
// shorten them.
TEST_F(CatalogueFileTest, KeepsOverLongNamesAndValuesWhole) {
    ModelEntry longOne = kTem300;
    longOne.entryName = "A-VERY-LONG-MODEL-NAME-1";
    longOne.valueTexts[4] = "0.0000000015";
    WriteCatalogue(Catalogue({kTem200, longOne}));
    EXPECT_EQ(Scanned(ListModelNames)[1], longOne.entryName);
    const ModelValues values = Scanned([&](std::FILE* catalogue) {
        const EntryPlace place =
            FindModelEntry(catalogue, longOne.entryName.substr(0, EntryNameLimit));
        return ReadModelValues(catalogue, place.nameEnd);
    });
    EXPECT_EQ(values.texts, longOne.valueTexts);

    // Editing a neighbour must copy the over-long entry byte for byte, not format it again within
    // the limits.
    ASSERT_EQ(Change("TEM-200", "TEM-200", FormatModelEntry(kNewModel)), RewriteResult::Done);
    EXPECT_EQ(CatalogueBytes(), Catalogue({kNewModel, longOne}));
}

TEST_F(CatalogueFileTest, RegionStartsAfterTheHeaderStarOrThePreviousEntry) {
    WriteCatalogue(Catalogue({kTem200, kTem300}));
    const std::string bytes = CatalogueBytes();
    const auto regionStartOf = [&](const char* name) {
        return Scanned([&](std::FILE* catalogue) {
                   // The search runs backwards from the name, over the bracket and the separators,
                   // to the star or semicolon before them. For an entry without a start in reach
                   // value() throws, which fails the test.
                   return FindRegionStart(catalogue, FindModelEntry(catalogue, name).nameStart);
               })
            .value();
    };
    EXPECT_EQ(regionStartOf("TEM-200"), static_cast<long>(kHeader.size()));
    EXPECT_EQ(bytes[regionStartOf("TEM-300") - 1], ';');
    EXPECT_EQ(bytes.substr(regionStartOf("TEM-300"), 3), "\n\n[");
}

// With six blanks between the star and the bracket the start is found right after the star, at 29;
// with seven the result is empty. KeepsTheSeparatorWhenNoneIsWithinReach shows what the rewrite
// then does.
TEST_F(CatalogueFileTest, ReachesTheRegionStartOverSixSeparatorsAtMost) {
    for (const int separators : {6, 7}) {
        SCOPED_TRACE(separators);
        WriteCatalogue(kHeader + std::string(separators, ' ') + FormatModelEntry(kTem200) +
                       kTrailer);
        const std::optional<long> regionStart = Scanned([](std::FILE* catalogue) {
            return FindRegionStart(catalogue, FindModelEntry(catalogue, "").nameStart);
        });
        EXPECT_EQ(regionStart,
                  separators == 6 ? std::optional<long>(kHeader.size()) : std::nullopt);
    }
}

// The end is found by looking for the last entry's semicolon near the end of the file, so the
// trailer's length matters: 9 and 27 bytes work and 28 do not. New entries are added at this
// offset, which puts them before the trailer.
TEST_F(CatalogueFileTest, CatalogueEndIsAfterTheLastEntry) {
    for (const std::string& trailer : {std::string(9, '.'), std::string(27, '.')}) {
        const std::string text = kHeader + Separated(kTem200) + trailer;
        WriteCatalogue(text);
        EXPECT_EQ(Scanned(FindCatalogueEnd), static_cast<long>(text.size() - trailer.size()));
    }
    WriteCatalogue(kHeader + Separated(kTem200) + std::string(28, '.'));
    EXPECT_FALSE(Scanned(FindCatalogueEnd).has_value());
}

// An empty written stands for a deletion. The after list gives the entries expected in the file,
// in order, from a start of TEM-200, TEM-200F and TEM-300.
struct EditCase {
    const char* what;
    const char* opened;
    const char* changedName;
    std::optional<ModelEntry> written;
    std::vector<ModelEntry> after;
};

class CatalogueEditTest : public CatalogueFileTest,
                          public ::testing::WithParamInterface<EditCase> {};

TEST_P(CatalogueEditTest, RewritesOnlyTheEditedPlace) {
    const EditCase& edit = GetParam();
    WriteCatalogue(Catalogue({kTem200, kTem200F, kTem300}));
    const auto entryText =
        edit.written ? std::optional(FormatModelEntry(*edit.written)) : std::nullopt;
    ASSERT_EQ(Change(edit.opened, edit.changedName, entryText), RewriteResult::Done);
    // The whole file is compared, so a changed byte in the header, the trailer or a neighbouring
    // entry fails the test as well.
    EXPECT_EQ(CatalogueBytes(), Catalogue(edit.after));
    EXPECT_FALSE(fs::exists(TemporaryFileName));
}

// The entry is taken by value, so the shared constants stay as they are for the other cases.
ModelEntry Renamed(ModelEntry entry, const char* name) {
    entry.entryName = name;
    return entry;
}

// The changed name decides between replacing and adding. "NEW-120" is in no entry, so the new
// entry goes after TEM-300 although TEM-200F was opened. "200F" is in an entry, so the opened
// TEM-300 is replaced, which leaves two names containing "200F".
INSTANTIATE_TEST_SUITE_P(
    Edits, CatalogueEditTest,
    ::testing::Values(
        EditCase{"modify first",
                 "TEM-200",
                 "TEM-200",
                 Renamed(kNewModel, "TEM-200"),
                 {Renamed(kNewModel, "TEM-200"), kTem200F, kTem300}},
        EditCase{"modify last", "300", "300", kNewModel, {kTem200, kTem200F, kNewModel}},
        // A name that some entry contains replaces the opened entry, whichever matched.
        EditCase{"rename to a match",
                 "TEM-300",
                 "200F",
                 Renamed(kNewModel, "200F"),
                 {kTem200, kTem200F, Renamed(kNewModel, "200F")}},
        EditCase{"add", "TEM-200F", "NEW-120", kNewModel, {kTem200, kTem200F, kTem300, kNewModel}},
        EditCase{"delete first", "TEM-200", "TEM-200", std::nullopt, {kTem200F, kTem300}},
        EditCase{"delete middle", "200F", "200F", std::nullopt, {kTem200, kTem300}}),
    CaseName());

// The written entry and the separator before it use plain newlines, while every other line keeps
// its CR LF. The old four-byte separator lies inside the replaced region, so none of it is left in
// front of the new entry.
TEST_F(CatalogueFileTest, ModifiesACrLfCatalogueKeepingTheOtherLines) {
    const std::string before = WithCrLf(Catalogue({kTem200, kTem300}));
    WriteCatalogue(before);
    ASSERT_EQ(Change("TEM-300", "TEM-300", FormatModelEntry(kNewModel)), RewriteResult::Done);
    const std::string header = WithCrLf(kHeader + Separated(kTem200));
    EXPECT_EQ(CatalogueBytes(), header + Separated(kNewModel) + WithCrLf(kTrailer));
}

// Seven newlines are one more than the search can cross, so the region begins at the entry's
// bracket. The old newlines stay and the new entry brings its own two, giving nine in a row.
TEST_F(CatalogueFileTest, KeepsTheSeparatorWhenNoneIsWithinReach) {
    const std::string wide = kHeader + "\n\n\n\n\n\n\n";
    WriteCatalogue(wide + FormatModelEntry(kTem200) + Separated(kTem300) + kTrailer);
    ASSERT_EQ(Change("TEM-200", "TEM-200", FormatModelEntry(kNewModel)), RewriteResult::Done);
    EXPECT_EQ(CatalogueBytes(), wide + Separated(kNewModel) + Separated(kTem300) + kTrailer);
}

// The rewrite puts a new file in place of the old one, so the mode has to be carried over. Mode
// 0640 differs from the 0644 that a plainly created file gets under the common umask 022.
TEST_F(CatalogueFileTest, KeepsTheCataloguePermissions) {
    WriteCatalogue(Catalogue({kTem200, kTem300}));
    fs::permissions(CatalogueFileName,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(Change("TEM-200", "TEM-200", FormatModelEntry(kNewModel)), RewriteResult::Done);
    EXPECT_EQ(fs::status(CatalogueFileName).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// withEntry chooses between writing kNewModel and deleting. The bytes are given in full because
// most of these files cannot be built from well-formed entries alone.
struct MalformedCase {
    const char* what;
    std::string bytes;
    const char* opened;
    const char* changedName;
    bool withEntry;
    RewriteResult result;
};

class MalformedCatalogueTest : public CatalogueFileTest,
                               public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedCatalogueTest, RefusesARewriteThatWouldDamageIt) {
    const MalformedCase& malformed = GetParam();
    WriteCatalogue(malformed.bytes);
    const auto entryText =
        malformed.withEntry ? std::optional(FormatModelEntry(kNewModel)) : std::nullopt;
    EXPECT_EQ(Change(malformed.opened, malformed.changedName, entryText), malformed.result);
    // A refusal must come before the catalogue is replaced, and it may not leave a temporary file
    // behind either.
    EXPECT_EQ(CatalogueBytes(), malformed.bytes);
    EXPECT_FALSE(fs::exists(TemporaryFileName));
}

// Two of the seven values are present. Placed before another entry, a read takes the other five
// from there; placed at the end of the file, it runs out of values.
const std::string kShortEntry = "\n\n[SHORT]\n Eo(kV)=100;\n Alpha(mrad)=0.1;";

// EMPTY would take all seven values of TEM-200, so its region would end exactly where TEM-200 ends
// and deleting it would remove both. In the bracket case "[1]" is itself read as a name, so a
// rewrite would begin in the middle of BRACKET. The trailer cases fail while adding, because "NEW"
// is in no name and the end of the catalogue must then be found. Deleting the only entry has a
// result of its own, since that file is well formed.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedCatalogueTest,
    ::testing::Values(
        MalformedCase{"too few values before the next entry",
                      kHeader + kShortEntry + Separated(kTem300) + kTrailer, "SHORT", "SHORT", true,
                      RewriteResult::CutsEntry},
        MalformedCase{"no values before two entries",
                      kHeader + "\n\n[EMPTY]" + Separated(kTem200) + Separated(kTem300) + kTrailer,
                      "EMPTY", "EMPTY", false, RewriteResult::CutsEntry},
        MalformedCase{"too few values before the end", kHeader + Separated(kTem200) + kShortEntry,
                      "SHORT", "SHORT", false, RewriteResult::CutsEntry},
        MalformedCase{"name beginning with a semicolon",
                      kHeader + Separated(Renamed(kTem200, ";TEM")) + Separated(kTem300) + kTrailer,
                      ";TEM", ";TEM", true, RewriteResult::CutsEntry},
        MalformedCase{"bracket inside a value",
                      kHeader + "\n\n[BRACKET]\n Eo(kV)=[1];" + Separated(kTem300) + kTrailer, "1",
                      "1", true, RewriteResult::CutsEntry},
        MalformedCase{"semicolon in the trailer",
                      kHeader + Separated(kTem200) + "\n\nEnd; of models.\n", "TEM", "NEW", true,
                      RewriteResult::CutsEntry},
        MalformedCase{"trailer too short", kHeader + Separated(kTem200) + "\n", "TEM", "NEW", true,
                      RewriteResult::CutsEntry},
        MalformedCase{"trailer too long", kHeader + Separated(kTem200) + std::string(40, '.'),
                      "TEM", "NEW", true, RewriteResult::CutsEntry},
        MalformedCase{"unfinished name after the last entry",
                      kHeader + Separated(kTem200) + "\n\n[TEM-4" + kTrailer, "TEM", "NEW", true,
                      RewriteResult::CutsEntry},
        MalformedCase{"no entry", kHeader + kTrailer, "", "NEW", true, RewriteResult::CutsEntry},
        MalformedCase{"no entry deleted", kHeader + kTrailer, "", "", false,
                      RewriteResult::CutsEntry},
        MalformedCase{"empty file", "", "", "NEW", true, RewriteResult::CutsEntry},
        MalformedCase{"deleting the only entry", Catalogue({kTem200}), "TEM", "TEM", false,
                      RewriteResult::RemovesLastEntry},
        // The header's unfinished entry would take TEM-300's values once TEM-200 is gone.
        MalformedCase{"deletion after an entry it cut short",
                      "Head [CUT] Eo=1;\n*" + std::string(8, '\n') + FormatModelEntry(kTem200) +
                          Separated(kTem300) + kTrailer,
                      "TEM-200", "TEM-200", false, RewriteResult::CutsEntry}),
    CaseName());

// Fault injection: each file call of the rewrite fails in turn; the write fails after the
// first few bytes of the header.
struct FaultCase {
    const char* what;
    FailingCall failing;
};

class CatalogueFaultTest : public CatalogueFileTest,
                           public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CatalogueFaultTest, LeavesTheCatalogueAsItWas) {
    const std::string before = Catalogue({kTem200, kTem300});
    // TEM-200 replaces an entry and NEW-120 adds one, so both kinds of region go through each
    // failing call.
    for (const char* changedName : {"TEM-200", "NEW-120"}) {
        SCOPED_TRACE(changedName);
        WriteCatalogue(before);
        {
            // Five bytes fall well inside the 29-byte header, so the failed write leaves a partial
            // temporary file with no entry in it. The inner block ends the life of this object
            // before the files are inspected.
            const FailingFileCalls calls(GetParam().failing, 5);
            EXPECT_EQ(Change("TEM-200", changedName, FormatModelEntry(kNewModel)),
                      RewriteResult::WriteFailed);
        }
        EXPECT_EQ(CatalogueBytes(), before);
        EXPECT_FALSE(fs::exists(TemporaryFileName));
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, CatalogueFaultTest,
                         ::testing::Values(FaultCase{"create", FailingCall::Create},
                                           FaultCase{"write", FailingCall::Write},
                                           FaultCase{"flush", FailingCall::SyncFile},
                                           FaultCase{"rename", FailingCall::Rename}),
                         CaseName());

// The tests of EntryFitsCatalogue need no folder or file, so they use plain TestWithParam and not
// the catalogue fixture.
struct FitCase {
    const char* what;
    ModelEntry entry;
    bool fits;
};

class EntryFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(EntryFitTest, TellsWhetherTheFileCanHoldTheEntry) {
    EXPECT_EQ(EntryFitsCatalogue(GetParam().entry), GetParam().fits);
}

// The index follows the order of the lines in the file, so 0 is Eo, 4 is dI/I and 6 is dE. It is
// not checked and must lie between 0 and 6.
ModelEntry WithValue(int index, const char* value) {
    ModelEntry entry = kTem200;
    entry.valueTexts[index] = value;
    return entry;
}

// The limits are 18 characters for a name and 11 for a value. A closing bracket would end the name
// early, so "TEM]2" would read back as "TEM". A semicolon or an opening bracket in a value would
// be taken as the end of the value or the start of a name. In a name, a star or semicolon is
// refused at the front but accepted further in, and an empty value is allowed while an empty name
// is not.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryFitTest,
    ::testing::Values(FitCase{"plain", kTem200, true},
                      FitCase{"name of 18", Renamed(kTem200, "ABCDEFGHIJKLMNOPQR"), true},
                      FitCase{"name of 19", Renamed(kTem200, "ABCDEFGHIJKLMNOPQRS"), false},
                      FitCase{"empty name", Renamed(kTem200, ""), false},
                      FitCase{"closing bracket", Renamed(kTem200, "TEM]2"), false},
                      FitCase{"leading semicolon", Renamed(kTem200, ";TEM"), false},
                      FitCase{"leading star", Renamed(kTem200, "*TEM"), false},
                      FitCase{"inner star", Renamed(kTem200, "TEM*2;x"), true},
                      FitCase{"value of 11", WithValue(4, "0.000000001"), true},
                      FitCase{"value of 12", WithValue(4, "0.0000000015"), false},
                      FitCase{"empty value", WithValue(6, ""), true},
                      FitCase{"semicolon in a value", WithValue(0, "200;1"), false},
                      FitCase{"bracket in a value", WithValue(1, "0.2["), false}),
    CaseName());

} // namespace
