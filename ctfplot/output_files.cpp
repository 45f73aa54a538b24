/*
 * Collects a run's outputs by index and releases them together at the end. Add hands out the index
 * that Write or WriteWith takes later, and Commit comes last. Bytes for an ordinary file go
 * straight to its AtomicFile, while those for pipes, devices and standard output wait in memory.
 */
#include "ctfplot/output_files.h"

#include <sys/resource.h>

#include "ctfplot/plot_request.h"
#include "ctfplot/refusal.h"
#include "ctfplot/standard_output.h"

namespace {

[[noreturn]] void RefuseWrite(const std::string& target, const std::string& reason) {
    throw Refusal("cannot write " + target + ": " + reason);
}

} // namespace

int OutputFiles::Add(const std::string& target) {
    const bool standardOutput = IsStandardOutput(target);
    Output output(target, standardOutput);
    if (!standardOutput && !output.file.Problem().empty())
        RefuseWrite(target, output.file.Problem());
    for (const Output& earlier : outputs_) {
        if (standardOutput && earlier.standardOutput)
            throw Refusal("only one output can go to standard output (-)");
        // Places are compared rather than texts, so two spellings of one file still collide.
        if (!standardOutput && !earlier.standardOutput &&
            output.file.Place() == earlier.file.Place())
            throw Refusal(target == earlier.target ? target + " is named for two outputs"
                                                   : target + " and " + earlier.target +
                                                         " name one file for two outputs");
    }
    outputs_.push_back(std::move(output));
    // Entries are never removed, so a position in the vector stays valid as an index.
    return int(outputs_.size()) - 1;
}

void OutputFiles::Write(int index, std::string bytes) {
    Output& output = outputs_[index];
    output.written = true;
    if (output.standardOutput || output.file.WrittenInPlace()) {
        output.bytes = std::move(bytes);
    } else if (!output.file.Append(bytes)) {
        RefuseWrite(output.target, output.file.Problem());
    }
}

void OutputFiles::WriteWith(int index, PathWriter writer) {
    outputs_[index].writer = std::move(writer);
}

void OutputFiles::Commit() {
    // A failing writer throws here, before the loop below commits its first file.
    for (const Output& output : outputs_)
        if (output.writer) {
            const std::string failure = output.writer(output.target);
            if (!failure.empty()) throw Refusal("cannot write " + failure);
        }
    // The files first, then the pipes and devices, which cannot take their bytes back.
    for (bool inPlace : {false, true})
        for (Output& output : outputs_) {
            // An output that was named but never given bytes is skipped. An ordinary file's held
            // bytes are empty, since Write has already appended them.
            if (!output.written || output.standardOutput || output.file.WrittenInPlace() != inPlace)
                continue;
            if (!output.file.Append(output.bytes) || !output.file.Commit())
                RefuseWrite(output.target, output.file.Problem());
            // Swapping with a temporary frees the memory, where clear() may keep the capacity.
            std::string().swap(output.bytes);
        }
    for (const Output& output : outputs_)
        if (output.written && output.standardOutput) WriteStandardOutput(output.bytes);
}

void RaiseDescriptorLimit() {
    rlimit limit{};
    // Failure is not reported: the run goes on with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}
