// The model catalogue data.ctf: the scans that read it and the rewrite that changes it.
// Standard library and POSIX only: the window's dialogs, the command-line programs and the
// fuzzer all link this folder, and none of them needs more for it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* CatalogueFileName = "data.ctf";
inline constexpr const char* TemporaryFileName = "-tmpfile.tmp";
constexpr int CatalogueValueCount = 7; // Eo, Alpha, Cs, Cc, dI/I, dV/V, dE
constexpr std::size_t EntryNameLimit = 18;
constexpr std::size_t EntryValueLimit = 11;

// The seven value texts of an entry, Eo first.
using ValueTexts = std::array<std::string, CatalogueValueCount>;

struct ModelEntry {
    std::string entryName;
    ValueTexts valueTexts;
};

// Byte offsets into the file.
struct EntryPlace {
    long nameStart = 0;   // just after the entry's '['
    long nameEnd = 0;     // just after its ']'
    long regionStart = 0; // just after the ';' or '*' before the entry
    long regionEnd = 0;   // just after its seventh value's ';'
    bool found = false;
    std::string name; // the whole name of the entry found
};

// The texts stand as the file holds them, whatever their length.
struct ModelValues {
    std::array<std::string, CatalogueValueCount> texts;
    long regionEnd = 0;
    bool complete = false; // false when the file ended before the seventh ';'
};

// The catalogue (data.ctf in the current directory, else the per-user one; see
// catalogue_location.h) for binary reading; null when it cannot be opened or is no regular
// file (after following links), as when it is missing.
std::FILE* OpenCatalogue();

std::vector<std::string> ListModelNames(std::FILE* catalogue);
// The first entry whose name contains text. When none does, nameStart and nameEnd are those
// of the last name scanned (0 when the file has none).
EntryPlace FindModelEntry(std::FILE* catalogue, std::string_view text);
// Empty when no ';' or '*' lies within reach of the name.
std::optional<long> FindRegionStart(std::FILE* catalogue, long nameStart);
ModelValues ReadModelValues(std::FILE* catalogue, long nameEnd);
// Empty when no ';' lies in the window where the trailer must begin.
std::optional<long> FindCatalogueEnd(std::FILE* catalogue);

std::string FormatModelEntry(const ModelEntry& entry);
// Whether the file can hold the entry so that it reads back the same: a name of 1 to 18
// characters without ']' that does not begin with ';' or '*', values of at most 11
// characters without ';' or '['.
bool EntryFitsCatalogue(const ModelEntry& entry);
// Whether every text fits the 11 characters a value text holds.
bool ValueTextsFit(const ValueTexts& texts);
// The texts cut to the 11 characters a value text holds.
ValueTexts FittedValueTexts(ValueTexts texts);

enum class RewriteResult {
    Done,
    CutsEntry,        // the region does not hold exactly one whole entry, or the insertion
                      // point is not the end of the last entry: nothing is written
    RemovesLastEntry, // a deletion would leave no entry: nothing is written
    ReadOnly,         // the catalogue has no write permission bit or may not be written
    WriteFailed,      // the temporary file could not be written or renamed
};

// Replaces the bytes from regionStart to regionEnd with two line feeds and the entry text,
// or removes them when there is no entry text. The new catalogue goes to a temporary file
// created anew beside the file it replaces (through a link, the file the link points to),
// is flushed to the disk, renamed over that file, and the rename is flushed with its
// folder, so the catalogue is always either the old one or the new one. Closes the stream
// in every case.
RewriteResult RewriteCatalogue(std::FILE* catalogue, long regionStart, long regionEnd,
                               std::optional<std::string_view> entryText);
