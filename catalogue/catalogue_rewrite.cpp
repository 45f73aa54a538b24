// Writing entries and rewriting data.ctf through the temporary file.
#include <array>

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_io.h"
#include "catalogue/catalogue_layout.h"
#include "catalogue/catalogue_location.h"
#include "catalogue/char_reader.h"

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
    const RewriteResult check = CheckRewriteRegion(ListEntrySpans(catalogue), FileSize(catalogue),
                                                   regionStart, regionEnd, entryText.has_value());
    if (check != RewriteResult::Done) {
        std::fclose(catalogue);
        return check;
    }
    const std::string temporaryPath = BesideCatalogueInUse(TemporaryFileName);
    std::FILE* temporary = catalogueFileOps.open(temporaryPath.c_str(), "wb");
    if (temporary == nullptr) {
        std::fclose(catalogue);
        return RewriteResult::WriteFailed;
    }
    KeepPermissions(catalogue, temporary);
    bool written = WriteNewCatalogue(catalogue, regionStart, regionEnd, entryText, temporary);
    // Sync and close even after a failed write, so that the file can be removed.
    written = catalogueFileOps.sync(temporary) == 0 && written;
    written = catalogueFileOps.close(temporary) == 0 && written;
    std::fclose(catalogue);
    if (!written || catalogueFileOps.rename(temporaryPath.c_str(), CatalogueInUse().c_str()) != 0) {
        std::remove(temporaryPath.c_str());
        return RewriteResult::WriteFailed;
    }
    return RewriteResult::Done;
}
