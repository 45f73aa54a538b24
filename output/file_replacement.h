// Replacing a file without ever destroying the one that is there: the new contents go to a
// temporary file beside the target, which takes the target's place only once complete.
#pragma once

#include <string>

struct FileReplacement {
    std::string target;
    std::string writtenPath; // the temporary file, or the target itself when written in place
};

// False when the target exists but may not be written. A target that is no regular file
// (a device such as a printer port) cannot be replaced and is written in place.
bool PrepareFileReplacement(const char* path, FileReplacement* replacement);
// Puts the written file in the target's place; false when that fails, with the written
// file removed and the target as it was.
bool CommitFileReplacement(const FileReplacement& replacement);
// Removes what was written; the target stays as it was.
void AbandonFileReplacement(const FileReplacement& replacement);
