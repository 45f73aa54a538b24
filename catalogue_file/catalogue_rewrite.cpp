// Writing entries and rewriting data.ctf through the temporary file.
#include <array>

#include "catalogue_file/catalogue_file.h"
#include "catalogue_file/catalogue_io.h"
#include "catalogue_file/catalogue_layout.h"
#include "catalogue_file/catalogue_target.h"
#include "catalogue_file/char_reader.h"

namespace {

constexpr std::array<const char*, CatalogueValueCount> kValueLabels{
    " Eo(kV)=", " Alpha(mrad)=", " Cs(mm)=", " Cc(mm)=", " dI/I=", " dV/V=", " dE(eV)=",
};

// The offset that means "up to the end of the file".
constexpr long kToEnd = -1;

bool PutText(std::string_view text, std::FILE* to) {
    for (const char character : text) {
        if (catalogueFileOps.put(static_cast<unsigned char>(character), to) == EOF) return false;
    }
    return true;
}

// Copies the bytes from start to end (kToEnd: the rest of the file) one character at a time;
// false when the file is shorter than that or a read or write fails.
bool CopyBytes(std::FILE* from, long start, long end, std::FILE* to) {
    CharReader in(from, start);
    while (end == kToEnd || in.Offset() < end) {
        const int character = in.Next();
        if (character == EOF) return end == kToEnd && !std::ferror(from);
        if (catalogueFileOps.put(character, to) == EOF) return false;
    }
    return true;
}

bool WriteNewCatalogue(std::FILE* catalogue, long regionStart, long regionEnd,
                       std::optional<std::string_view> entryText, std::FILE* to) {
    if (!CopyBytes(catalogue, 0, regionStart, to)) return false;
    if (entryText && !(PutText("\n\n", to) && PutText(*entryText, to))) return false;
    return CopyBytes(catalogue, regionEnd, kToEnd, to);
}

// Writes the new catalogue to a temporary file beside the target and renames it over the
// target; the temporary file is removed when anything fails.
RewriteResult ReplaceTarget(std::FILE* catalogue, const std::string& target, long regionStart,
                            long regionEnd, std::optional<std::string_view> entryText) {
    const TemporaryFile temporary = CreateTemporaryBeside(target);
    if (temporary.file == nullptr) return RewriteResult::WriteFailed;
    KeepOwnerAndPermissions(catalogue, temporary.file);
    bool written = WriteNewCatalogue(catalogue, regionStart, regionEnd, entryText, temporary.file);
    // Sync and close even after a failed write, so that the file can be removed.
    written = catalogueFileOps.sync(temporary.file) == 0 && written;
    written = catalogueFileOps.close(temporary.file) == 0 && written;
    if (!written || catalogueFileOps.rename(temporary.path.c_str(), target.c_str()) != 0) {
        std::remove(temporary.path.c_str());
        return RewriteResult::WriteFailed;
    }
    // Until the folder is on the disk, a power cut could still bring the old name back. The
    // new catalogue is in place by now, whatever this says.
    catalogueFileOps.syncFolder(FolderOf(target).c_str());
    return RewriteResult::Done;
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
