// The file that a catalogue rewrite replaces, and the temporary file written beside it.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "catalogue_file/catalogue_file.h"

// The file that the catalogue's path names: through a link, the file the link points to,
// so that the link stays and every catalogue reached through it sees the change. Empty
// when that is no longer the file the stream reads.
std::optional<std::string> RewriteTarget(std::FILE* catalogue);
// ReadOnly when the catalogue has no write permission bit, whoever runs the program (the
// read-only attribute of the file systems catalogues come from), or when this user may not
// write it; Done otherwise.
RewriteResult CheckWritable(std::FILE* catalogue, const std::string& target);
// The folder that holds a file: "." for a bare name.
std::string FolderOf(const std::string& path);

struct TemporaryFile {
    std::FILE* file = nullptr;
    std::string path;
};

// A new regular file of this rewrite in the target's folder: TemporaryFileName when that
// name is free, otherwise a fresh name of the same kind; no file when none can be created.
TemporaryFile CreateTemporaryBeside(const std::string& target);
// Gives the new file the owner, group and permission bits of the catalogue as far as the
// user may; a failure changes nothing.
void KeepOwnerAndPermissions(std::FILE* from, std::FILE* to);
