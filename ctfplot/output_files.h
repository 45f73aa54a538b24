// The run's output files, written so that a refused or failed run leaves every target as
// it was: each is written to a temporary file beside it, and all of them take their
// targets' places only once every one is complete. Standard output comes last.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "output/file_replacement.h"

class OutputFiles {
  public:
    OutputFiles() = default;
    ~OutputFiles();
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;

    // Takes a target ("-" for standard output) before anything is computed; throws Refusal
    // when it may not be written or is named twice.
    int Add(const std::string& target);
    void Write(int output, const std::string& bytes);
    // For a writer that makes the file itself: it gets the path to write and returns the
    // reason of a failure, or an empty text.
    void WriteWith(int output, const std::function<std::string(const std::string& path)>& writer);
    // Every written file into its target's place, then standard output; throws Refusal.
    void Commit();

  private:
    struct Output {
        std::string target;
        FileReplacement replacement;
        bool standardOutput = false;
        bool written = false;
        std::string bytes; // for standard output
    };
    std::vector<Output> outputs_;
    bool committed_ = false;
};
