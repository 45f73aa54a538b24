#include "ctfplot/output_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "ctfplot/plot_request.h"
#include "ctfplot/refusal.h"

namespace fs = std::filesystem;

namespace {

std::string SamePlace(const std::string& path) {
    std::error_code error;
    const fs::path place = fs::weakly_canonical(path, error);
    return error ? path : place.string();
}

[[noreturn]] void RefuseWrite(const std::string& target, const std::string& reason) {
    throw Refusal("cannot write " + target + ": " + reason);
}

} // namespace

OutputFiles::~OutputFiles() {
    if (committed_) return;
    for (const Output& output : outputs_)
        if (output.written) AbandonFileReplacement(output.replacement);
}

int OutputFiles::Add(const std::string& target) {
    Output output;
    output.target = target;
    output.standardOutput = IsStandardOutput(target);
    for (const Output& earlier : outputs_) {
        if (output.standardOutput && earlier.standardOutput)
            throw Refusal("only one output can go to standard output (-)");
        if (!output.standardOutput && !earlier.standardOutput &&
            SamePlace(target) == SamePlace(earlier.target))
            throw Refusal(target + " is named for two outputs");
    }
    if (!output.standardOutput && !PrepareFileReplacement(target.c_str(), &output.replacement))
        RefuseWrite(target, "the file may not be written");
    outputs_.push_back(output);
    return int(outputs_.size()) - 1;
}

void OutputFiles::Write(int index, const std::string& bytes) {
    Output& output = outputs_[index];
    if (output.standardOutput) {
        output.bytes = bytes;
        return;
    }
    WriteWith(index, [&](const std::string& path) -> std::string {
        const bool inPlace = path == output.replacement.target;
        std::FILE* file = std::fopen(path.c_str(), inPlace ? "wb" : "wbx");
        if (file == nullptr) return std::strerror(errno);
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                             std::fflush(file) == 0;
        const int error = errno;
        const bool closed = std::fclose(file) == 0;
        if (!written || !closed) return std::strerror(written ? errno : error);
        return {};
    });
}

void OutputFiles::WriteWith(int index,
                            const std::function<std::string(const std::string& path)>& writer) {
    Output& output = outputs_[index];
    output.written = true;
    const std::string failure = writer(output.replacement.writtenPath);
    if (!failure.empty()) RefuseWrite(output.target, failure);
}

void OutputFiles::Commit() {
    for (Output& output : outputs_) {
        if (output.standardOutput || !output.written) continue;
        if (!CommitFileReplacement(output.replacement))
            RefuseWrite(output.target, "the file could not take its place");
        output.written = false;
    }
    committed_ = true;
    for (const Output& output : outputs_)
        if (output.standardOutput) {
            std::fwrite(output.bytes.data(), 1, output.bytes.size(), stdout);
            std::fflush(stdout);
        }
}
