// Fuzzes the catalogue file layer: the input becomes data.ctf in a scratch folder, every
// scan runs over it, and a modify, an add and a delete each either leave the file byte for
// byte as it was or change exactly the edited entry, every other whole entry kept.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "atomic_file/file_calls.h"
#include "catalogue_file/catalogue_edit.h"
#include "catalogue_file/catalogue_file.h"
#include "catalogue_file/catalogue_layout.h"

namespace {

const ModelEntry kNewEntry{"FUZZ-NEW", {"120", "0.3", "2.0", "2.2", "1e-6", "2e-6", "1.5"}};

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "catalogue invariant broken: %s\n", what);
        std::abort();
    }
}

// Durability is not under test here, and syncing to the disk would slow each run a
// hundredfold. A write may be made to fail after some bytes: the rewrite must then leave
// data.ctf as it was.
class FuzzCalls : public FileCalls {
  public:
    int SyncFile(int) override { return 0; }
    int SyncFolder(int) override { return 0; }
    ssize_t Write(int descriptor, const void* bytes, std::size_t count) override {
        if (bytesBeforeFailure < 0) return FileCalls::Write(descriptor, bytes, count);
        if (bytesBeforeFailure == 0) {
            errno = EIO;
            return -1;
        }
        const std::size_t allowed = std::min(count, std::size_t(bytesBeforeFailure));
        const ssize_t written = FileCalls::Write(descriptor, bytes, allowed);
        if (written > 0) bytesBeforeFailure -= int(written);
        return written;
    }

    int bytesBeforeFailure = -1; // no failure
};

FuzzCalls fuzzCalls;

void EnterScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "catalogue-fuzz-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr, "scratch folder");
    std::filesystem::current_path(pattern);
    static const std::filesystem::path folder = pattern;
    std::atexit([] { std::filesystem::remove_all(folder); });
}

void WriteCatalogue(const std::string& bytes) {
    std::ofstream(CatalogueFileName, std::ios::binary | std::ios::trunc) << bytes;
}

std::string CatalogueBytes() {
    std::ifstream in(CatalogueFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a scan over the bytes in memory, so that only the rewrites touch the disk.
template <typename Scan> auto Scanned(const std::string& bytes, Scan scan) {
    std::string copy = bytes;
    // A memory stream cannot be empty.
    std::FILE* catalogue = copy.empty() ? std::tmpfile() : fmemopen(copy.data(), copy.size(), "rb");
    Check(catalogue != nullptr, "memory stream");
    auto result = scan(catalogue);
    std::fclose(catalogue);
    return result;
}

std::vector<std::string> NamesOf(const std::string& bytes) {
    return Scanned(bytes, ListModelNames);
}

// The texts of the complete entries, in file order.
std::vector<std::string> WholeEntriesOf(const std::string& bytes) {
    std::vector<std::string> entries;
    for (const EntrySpan& span : Scanned(bytes, ListEntrySpans)) {
        if (span.complete) entries.push_back(bytes.substr(span.start, span.end - span.start));
    }
    return entries;
}

// Runs every scan; none may read past the end or hang.
void ScanAll(const std::string& bytes, std::string_view text) {
    WriteCatalogue(bytes);
    std::FILE* catalogue = OpenCatalogue();
    const long size = static_cast<long>(bytes.size());
    for (const std::string& name : ListModelNames(catalogue)) {
        Check(bytes.find("[" + name + "]") != std::string::npos, "listed name in the file");
    }
    const EntryPlace place = FindModelEntry(catalogue, text);
    Check(place.nameStart <= place.nameEnd && place.nameEnd <= size, "name inside the file");
    if (const auto start = FindRegionStart(catalogue, place.nameStart)) {
        Check(*start <= place.nameStart + 1 && *start >= place.nameStart - 7, "region start");
    }
    const ModelValues values = ReadModelValues(catalogue, place.nameEnd);
    Check(values.regionEnd <= size, "values inside the file");
    if (const auto end = FindCatalogueEnd(catalogue)) {
        Check(*end <= size - 9 && bytes[*end - 1] == ';', "catalogue end");
    }
    std::fclose(catalogue);
}

enum class Edit { Modify, Add, Delete, Nothing };

RewriteResult RunEdit(const std::string& bytes, std::string_view opened, Edit edit) {
    WriteCatalogue(bytes);
    std::FILE* catalogue = OpenCatalogue();
    const OpenedEntry entry = OpenEntryForEdit(catalogue, opened);
    const ChangeRegion region =
        RegionOfChange(catalogue, entry, edit == Edit::Add ? kNewEntry.entryName : opened);
    const auto text =
        edit == Edit::Delete ? std::nullopt : std::optional(FormatModelEntry(kNewEntry));
    return RewriteCatalogue(catalogue, region.start, region.end, text);
}

bool AnyNameContains(const std::vector<std::string>& names, std::string_view text) {
    for (const std::string& name : names) {
        if (name.find(text) != std::string::npos) return true;
    }
    return false;
}

// What the edit does to the list of names and of whole entries: the opened entry (the first
// whose name contains the text, else the last one) is replaced or removed, or a new one is
// added at the end when no name contains the name it is written under.
struct Effect {
    Edit edit;
    std::size_t nameIndex;
    std::size_t entryIndex;
};

Effect EffectOf(const std::string& bytes, std::string_view opened, Edit asked) {
    const std::vector<std::string> names = NamesOf(bytes);
    const bool found = AnyNameContains(names, opened);
    Effect effect{asked, names.empty() ? 0 : names.size() - 1, 0};
    for (std::size_t i = 0; found && i < names.size(); ++i) {
        if (names[i].find(opened) != std::string::npos) {
            effect.nameIndex = i;
            break;
        }
    }
    const long openedStart =
        Scanned(bytes, [&](std::FILE* catalogue) { return FindModelEntry(catalogue, opened); })
            .nameStart -
        1;
    for (const EntrySpan& span : Scanned(bytes, ListEntrySpans)) {
        if (span.complete && span.start < openedStart) ++effect.entryIndex;
    }
    if (asked == Edit::Modify && !found) effect.edit = Edit::Add;
    if (asked == Edit::Add && AnyNameContains(names, kNewEntry.entryName))
        effect.edit = Edit::Modify;
    if (asked == Edit::Delete && !found) effect.edit = Edit::Nothing;
    return effect;
}

// The header up to its last ';' or '*' and the trailer after the last entry: no rewrite
// touches them.
std::pair<std::string, std::string> HeaderAndTrailer(const std::string& bytes) {
    const std::vector<EntrySpan> spans = Scanned(bytes, ListEntrySpans);
    if (spans.empty()) return {};
    const std::size_t headerEnd = bytes.find_last_of(";*", spans.front().start);
    return {headerEnd == std::string::npos ? "" : bytes.substr(0, headerEnd + 1),
            bytes.substr(spans.back().end)};
}

template <typename Item>
std::vector<Item> After(std::vector<Item> before, std::size_t index, Edit edit, Item added) {
    switch (edit) {
    case Edit::Add: before.push_back(added); break;
    case Edit::Modify: before.at(index) = added; break;
    case Edit::Delete: before.erase(before.begin() + static_cast<long>(index)); break;
    case Edit::Nothing: break;
    }
    return before;
}

void CheckEdit(const std::string& bytes, std::string_view opened, Edit asked) {
    const Effect effect = EffectOf(bytes, opened, asked);
    const std::vector<std::string> names = NamesOf(bytes);
    const std::vector<std::string> entries = WholeEntriesOf(bytes);
    const RewriteResult result = RunEdit(bytes, opened, asked);
    const std::string after = CatalogueBytes();
    Check(!std::filesystem::exists(TemporaryFileName), "temporary file removed");
    if (result != RewriteResult::Done) {
        Check(after == bytes, "refused rewrite leaves the file as it was");
        return;
    }
    const auto [header, trailer] = HeaderAndTrailer(bytes);
    Check(after.starts_with(header) && after.ends_with(trailer) &&
              after.size() >= header.size() + trailer.size(),
          "header and trailer kept");
    Check(NamesOf(after) == After(names, effect.nameIndex, effect.edit, kNewEntry.entryName),
          "names after the edit");
    Check(WholeEntriesOf(after) ==
              After(entries, effect.entryIndex, effect.edit, FormatModelEntry(kNewEntry)),
          "whole entries after the edit");
    if (effect.edit == Edit::Nothing) Check(after == bytes, "no change");
}

// A write that fails after some bytes leaves data.ctf as it was.
void CheckFailingWrite(const std::string& bytes, std::string_view opened, int allowed) {
    fuzzCalls.bytesBeforeFailure = allowed;
    const RewriteResult result = RunEdit(bytes, opened, Edit::Modify);
    fuzzCalls.bytesBeforeFailure = -1;
    if (result != RewriteResult::Done) Check(CatalogueBytes() == bytes, "failed write");
    Check(!std::filesystem::exists(TemporaryFileName), "temporary file after a failed write");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool entered = (EnterScratchFolder(), UseFileCalls(&fuzzCalls), true);
    (void)entered;
    if (size == 0) return 0;
    // The first byte chooses the entry to edit and where a failing write stops.
    const std::uint8_t choice = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string> names = NamesOf(bytes);
    const std::string opened =
        names.empty() || choice % 8 == 7 ? "NO SUCH MODEL" : names[choice % names.size()];
    ScanAll(bytes, opened);
    for (const Edit edit : {Edit::Modify, Edit::Add, Edit::Delete})
        CheckEdit(bytes, opened, edit);
    CheckFailingWrite(bytes, opened, choice * 4);
    return 0;
}
