// The run's output files. Each target is checked before any fit starts, so that a target
// that may not be written refuses the run with nothing written; each then appears whole or
// not at all (atomic_file/).
#pragma once

#include <string>
#include <vector>

#include "atomic_file/atomic_file.h"

class OutputFiles {
  public:
    // Throws Refusal when the target may not be written or is named twice. A file of one
    // micrograph among thousands need not wait for the disk: sync None. "-" is standard
    // output, for the outputs that allow it.
    int Add(const std::string& target, AtomicFile::Sync sync = AtomicFile::Sync::Disk);
    // True when an output goes to standard output, which then holds nothing else.
    bool UsesStandardOutput() const;
    const std::string& Target(int output) const { return targets_[std::size_t(output)]; }
    // "" when written, else one line naming the file; the target is then as it was.
    std::string Write(int output, const std::string& bytes);

  private:
    std::vector<std::string> targets_;
    std::vector<AtomicFile> files_; // an unused one for standard output
};

// A --text or --diagnostic target for one input of several: the folder's file named after the
// input, with the extension given.
std::string PerInputPath(const std::string& folder, const std::string& input,
                         const std::string& extension);
// True when the target names a folder (it ends in '/' or is one).
bool IsFolderTarget(const std::string& target);
