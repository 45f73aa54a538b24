// The image files are written through AtomicFile: the target holds the old file or the
// whole new one, never a part.
#pragma once

#include <string>

#include "atomic_file/atomic_file.h"

// Where the writing stopped: the file beside the target could not be made, written, or put
// in the target's place.
enum class OutputStep { Create, Write, Commit };

// The one line by which a writer reports it: "path: cannot ... : why".
std::string OutputFault(const std::string& path, OutputStep step, const AtomicFile& file);
