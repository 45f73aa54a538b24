/*
 * Maps the catalogue into entry spans in one forward pass and judges a proposed rewrite against
 * them. CheckRewriteRegion reads no file itself, so ListEntrySpans must supply the spans first; an
 * empty region with text is then judged as an insertion, a filled one as a replacement or
 * deletion. The text checks keep out characters that would make the scans misread an entry.
 */
#include "catalogue_file/catalogue_layout.h"

#include <algorithm>

#include "catalogue_file/char_reader.h"

namespace {

// Reads one entry whose '[' was just read. Leaves nextCharacter at the character after it:
// EOF, or the '[' that cut it short.
EntrySpan ReadSpan(CharReader& in, int& nextCharacter) {
    // The '[' is already consumed, so the entry starts one byte before the reader's offset.
    EntrySpan span{in.Offset() - 1, 0, false};
    int character = in.Next();
    while (character != EOF && character != ']')
        character = in.Next();
    int values = 0;
    bool inValue = false; // between a value's '=' and its ';'
    while (character != EOF && values < CatalogueValueCount) {
        character = in.Next();
        // Ends the entry even inside a value, which is why EntryFitsCatalogue bars '[' from
        // values.
        if (character == '[') break;
        if (!inValue && character == '=') {
            inValue = true;
        } else if (inValue && character == ';') {
            inValue = false;
            ++values;
        }
    }
    span.complete = values == CatalogueValueCount;
    // An interrupting '[' belongs to the next entry: when it is byte 40, the reader stands at 41
    // and this span ends at 40.
    span.end = character == '[' ? in.Offset() - 1 : in.Offset();
    // A complete entry stopped on its ';', so one more character is read; a cut one hands back the
    // '[' it met, or the next entry would be missed.
    nextCharacter = span.complete ? in.Next() : character;
    return span;
}

bool Inside(const EntrySpan& span, long regionStart, long regionEnd) {
    return span.start >= regionStart && span.end <= regionEnd;
}

bool Overlaps(const EntrySpan& span, long regionStart, long regionEnd) {
    // Ends are exclusive, so an entry at 10 to 50 does not overlap a region starting at 50.
    return span.start < regionEnd && span.end > regionStart;
}

RewriteResult CheckInsertion(const std::vector<EntrySpan>& spans, long at) {
    if (spans.empty() || !spans.back().complete || spans.back().end != at) {
        return RewriteResult::CutsEntry;
    }
    return RewriteResult::Done;
}

// The region may begin before the entry but must end with it: for an entry at 12 to 80, region 10
// to 80 passes and 10 to 85 is refused.
RewriteResult CheckReplacement(const std::vector<EntrySpan>& spans, long regionStart,
                               long regionEnd, bool withEntryText) {
    const EntrySpan* replaced = nullptr;
    for (const EntrySpan& span : spans) {
        if (!Overlaps(span, regionStart, regionEnd)) continue;
        if (replaced != nullptr || !Inside(span, regionStart, regionEnd)) {
            return RewriteResult::CutsEntry;
        }
        replaced = &span;
    }
    if (replaced == nullptr || !replaced->complete || replaced->end != regionEnd) {
        return RewriteResult::CutsEntry;
    }
    // An entry cut short by the removed one's '[' would read on into what follows it and
    // take that entry's values for its own.
    const bool joinsCutEntry = std::any_of(spans.begin(), spans.end(), [&](const EntrySpan& s) {
        return !s.complete && s.end == regionStart;
    });
    // With an entry text, the new '[' still stops the cut entry, so only a deletion is refused.
    if (!withEntryText && joinsCutEntry) return RewriteResult::CutsEntry;
    const auto complete =
        std::count_if(spans.begin(), spans.end(), [](const EntrySpan& s) { return s.complete; });
    if (!withEntryText && complete == 1) return RewriteResult::RemovesLastEntry;
    return RewriteResult::Done;
}

bool AnyOf(const std::string& text, std::string_view characters) {
    return text.find_first_of(characters) != std::string::npos;
}

} // namespace

std::vector<EntrySpan> ListEntrySpans(std::FILE* catalogue) {
    std::vector<EntrySpan> spans;
    CharReader in(catalogue, 0);
    int character = in.Next();
    while (character != EOF) {
        if (character == '[') {
            spans.push_back(ReadSpan(in, character));
        } else {
            character = in.Next();
        }
    }
    return spans;
}

RewriteResult CheckRewriteRegion(const std::vector<EntrySpan>& spans, long fileSize,
                                 long regionStart, long regionEnd, bool withEntryText) {
    // An unknown file size of -1 is refused here too, since a valid regionEnd is at least 0.
    if (regionStart < 0 || regionEnd < regionStart || regionEnd > fileSize) {
        return RewriteResult::CutsEntry;
    }
    if (regionStart == regionEnd) {
        return withEntryText ? CheckInsertion(spans, regionStart) : RewriteResult::Done;
    }
    return CheckReplacement(spans, regionStart, regionEnd, withEntryText);
}

bool EntryFitsCatalogue(const ModelEntry& entry) {
    const std::string& name = entry.entryName;
    if (name.empty() || name.size() > EntryNameLimit || AnyOf(name, "]")) return false;
    // FindRegionStart tests the name's first character first and would take it for the separator
    // before the entry.
    if (name.front() == ';' || name.front() == '*') return false;
    return std::none_of(entry.valueTexts.begin(), entry.valueTexts.end(), [](const auto& value) {
        return value.size() > EntryValueLimit || AnyOf(value, ";[");
    });
}

bool ValueTextsFit(const ValueTexts& texts) {
    return std::all_of(texts.begin(), texts.end(),
                       [](const std::string& text) { return text.size() <= EntryValueLimit; });
}

ValueTexts FittedValueTexts(ValueTexts texts) {
    for (std::string& text : texts)
        text.resize(std::min(text.size(), EntryValueLimit));
    return texts;
}
