// The run's output files. Each target is checked before any fit starts, so that a target
// that may not be written refuses the run with nothing written; each is then written
// through a temporary file beside it that takes its place once complete, so no target is
// ever left half-written.
#pragma once

#include <functional>
#include <string>
#include <vector>

class OutputFiles {
  public:
    // Throws Refusal when the target's folder is missing, the target may not be written, or
    // it is named twice.
    int Add(const std::string& target);
    const std::string& Target(int output) const { return targets_[std::size_t(output)]; }
    // "" when written, else one line naming the file; the target is then as it was.
    std::string Write(int output, const std::string& bytes) const;

  private:
    std::vector<std::string> targets_;
};

// A --text or --diagnostic target for one input of several: the folder's file named after the
// input, with the extension given.
std::string PerInputPath(const std::string& folder, const std::string& input,
                         const std::string& extension);
// True when the target names a folder (it ends in '/' or is one).
bool IsFolderTarget(const std::string& target);
