// Where the entries of data.ctf begin and end, independently of the scans that located a
// region, so that a rewrite can prove it replaces whole entries only.
#pragma once

#include <cstdio>
#include <vector>

#include "catalogue_file/catalogue_file.h"

// One entry: from its '[' to just after its seventh value's ';'. An entry that meets the
// next '[' or the end of the file before its seventh value ends there and is incomplete.
struct EntrySpan {
    long start = 0;
    long end = 0;
    bool complete = false;
};

std::vector<EntrySpan> ListEntrySpans(std::FILE* catalogue);

// Whether the rewrite may change the bytes from regionStart to regionEnd of a file of
// fileSize bytes: an insertion (an empty region with an entry text) must stand at the end
// of the last, complete entry; a replacement or deletion must hold exactly one complete
// entry, end with it and leave every other entry whole; a deletion must leave one entry.
RewriteResult CheckRewriteRegion(const std::vector<EntrySpan>& spans, long fileSize,
                                 long regionStart, long regionEnd, bool withEntryText);
