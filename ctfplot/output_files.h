// The run's output files. Each target is checked when it is named, before anything is
// computed; each file is written without a name beside its target as soon as its bytes are
// known, and all of them take their targets' places only at the commit, once every check of
// the run has passed (see atomic_file/atomic_file.h). A refused or failed run leaves every
// target as it was. A pipe or a device, and standard output, keep their bytes until the
// commit: not even a pipe learns of a refused run. Standard output comes last. The files
// are not flushed to the disk: a run makes them again in a fraction of the time a flush
// takes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "atomic_file/atomic_file.h"

class OutputFiles {
  public:
    // Takes a target ("-" for standard output) before anything is computed; throws Refusal
    // when it may not be written or names the file of another output.
    int Add(const std::string& target);
    void Write(int output, std::string bytes);
    // For a writer that replaces the file itself (the image files' writers): it is given
    // the target when every check has passed, before the other files take their places,
    // and returns the reason of a failure or an empty text.
    using PathWriter = std::function<std::string(const std::string& path)>;
    void WriteWith(int output, PathWriter writer);
    // Every written file into its target's place, then standard output; throws Refusal.
    void Commit();

  private:
    struct Output {
        Output(const std::string& name, bool toStandardOutput)
            : target(name), file(toStandardOutput ? std::string() : name, AtomicFile::Sync::None),
              standardOutput(toStandardOutput) {}
        std::string target;
        AtomicFile file;
        bool standardOutput = false;
        bool written = false; // bytes were given
        std::string bytes;    // those a pipe, a device or standard output waits for
        PathWriter writer;
    };
    std::vector<Output> outputs_;
};

// A sweep's frames hold one descriptor for each output until the commit: the soft limit of
// open files is raised to the hard one.
void RaiseDescriptorLimit();
