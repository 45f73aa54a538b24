// Writing entries and rewriting data.ctf through the temporary file.
#include <array>
#include <cstdio>
#include <random>
#include <string>

#include "atomic_file/atomic_file.h"
#include "catalogue_file/catalogue_file.h"
#include "catalogue_file/catalogue_layout.h"
#include "catalogue_file/catalogue_target.h"
#include "catalogue_file/char_reader.h"

namespace {

constexpr std::array<const char*, CatalogueValueCount> kValueLabels{
    " Eo(kV)=", " Alpha(mrad)=", " Cs(mm)=", " Cc(mm)=", " dI/I=", " dV/V=", " dE(eV)=",
};

// The offset that means "up to the end of the file".
constexpr long kToEnd = -1;

// A stale file under TemporaryFileName (a link, another file's hard link, what a killed
// rewrite left) is never opened, removed or replaced; the rewrite takes another name.
std::string FreshTemporaryName() {
    static std::mt19937 numbers{std::random_device{}()};
    char name[32];
    std::snprintf(name, sizeof name, "-tmpfile-%08x.tmp", static_cast<unsigned>(numbers()));
    return name;
}

constexpr AtomicFile::NamedTemporary kTemporary{TemporaryFileName, FreshTemporaryName};

// Copies the bytes from start to end (kToEnd: the rest of the file) one character at a time;
// false when the file is shorter than that or a read fails.
bool CopyBytes(std::FILE* from, long start, long end, std::string& to) {
    CharReader in(from, start);
    while (end == kToEnd || in.Offset() < end) {
        const int character = in.Next();
        if (character == EOF) return end == kToEnd && !std::ferror(from);
        to += char(character);
    }
    return true;
}

bool NewCatalogue(std::FILE* catalogue, long regionStart, long regionEnd,
                  std::optional<std::string_view> entryText, std::string& to) {
    if (!CopyBytes(catalogue, 0, regionStart, to)) return false;
    if (entryText) {
        to += "\n\n";
        to += *entryText;
    }
    return CopyBytes(catalogue, regionEnd, kToEnd, to);
}

// The new catalogue replaces the target in one step through the temporary file beside it,
// with the target's owner and permissions, on the disk before the rename and the folder
// after it.
RewriteResult ReplaceTarget(std::FILE* catalogue, const std::string& target, long regionStart,
                            long regionEnd, std::optional<std::string_view> entryText) {
    std::string text;
    if (!NewCatalogue(catalogue, regionStart, regionEnd, entryText, text))
        return RewriteResult::WriteFailed;
    AtomicFile file(target, AtomicFile::Sync::Disk, &kTemporary);
    return file.Append(text) && file.Commit() ? RewriteResult::Done : RewriteResult::WriteFailed;
}

RewriteResult RewriteWithoutClosing(std::FILE* catalogue, long regionStart, long regionEnd,
                                    std::optional<std::string_view> entryText) {
    const RewriteResult check = CheckRewriteRegion(ListEntrySpans(catalogue), FileSize(catalogue),
                                                   regionStart, regionEnd, entryText.has_value());
    if (check != RewriteResult::Done) return check;
    const std::optional<std::string> target = RewriteTarget(catalogue);
    if (!target) return RewriteResult::WriteFailed;
    const RewriteResult writable = CheckWritable(catalogue, *target);
    if (writable != RewriteResult::Done) return writable;
    return ReplaceTarget(catalogue, *target, regionStart, regionEnd, entryText);
}

} // namespace

std::string FormatModelEntry(const ModelEntry& entry) {
    std::string text = "[" + entry.entryName + "]";
    for (int i = 0; i < CatalogueValueCount; ++i) {
        text += "\n";
        text += kValueLabels[i];
        text += entry.valueTexts[i];
        text += ";";
    }
    return text;
}

RewriteResult RewriteCatalogue(std::FILE* catalogue, long regionStart, long regionEnd,
                               std::optional<std::string_view> entryText) {
    const RewriteResult result =
        RewriteWithoutClosing(catalogue, regionStart, regionEnd, entryText);
    std::fclose(catalogue);
    return result;
}
