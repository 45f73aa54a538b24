// The file that a catalogue rewrite replaces, and whether it may.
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
