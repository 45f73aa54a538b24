/*
 * Keeps the outputs of a run under small numbers. Add checks a target and returns its index, and
 * Write later sends the bytes there, through an AtomicFile or to standard output. The vectors
 * targets_ and files_ run in parallel, so each Add must append to both.
 */
#include "ctffit/output_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "ctffit/refusal.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* StandardOutput = "-";

// Standard output takes the bytes at once; a full disk or a closed pipe is a failure.
std::string WriteStandardOutput(const std::string& bytes) {
    // Cleared so that an older error is not blamed for this write.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
        std::fflush(stdout) == 0)
        return "";
    return std::string("standard output: ") +
           (errno != 0 ? std::strerror(errno) : "cannot be written");
}

} // namespace

int OutputFiles::Add(const std::string& target, AtomicFile::Sync sync) {
    if (target == StandardOutput) {
        if (UsesStandardOutput()) throw Refusal("-: standard output named for two outputs");
        targets_.push_back(target);
        files_.emplace_back(std::string(), AtomicFile::Sync::None);
        return int(targets_.size()) - 1;
    }
    AtomicFile file(target, sync);
    if (!file.Problem().empty()) throw Refusal(target + ": " + file.Problem());
    // Compares the resolved places, not the names as typed.
    for (const AtomicFile& other : files_)
        if (other.Place() == file.Place()) throw Refusal(target + ": named for two outputs");
    targets_.push_back(target);
    files_.push_back(std::move(file));
    return int(targets_.size()) - 1;
}

bool OutputFiles::UsesStandardOutput() const {
    for (const std::string& target : targets_)
        if (target == StandardOutput) return true;
    return false;
}

std::string OutputFiles::Write(int output, const std::string& bytes) {
    if (Target(output) == StandardOutput) return WriteStandardOutput(bytes);
    AtomicFile& file = files_[std::size_t(output)];
    if (file.Append(bytes) && file.Commit()) return "";
    return Target(output) + ": " + file.Problem();
}

// Input "raw/a.mrc" and folder "out" give "out/a.txt". Inputs with the same stem meet in one path,
// which Add refuses.
std::string PerInputPath(const std::string& folder, const std::string& input,
                         const std::string& extension) {
    return (fs::path(folder) / fs::path(input).stem()).string() + extension;
}

bool IsFolderTarget(const std::string& target) {
    // The error code keeps is_directory from throwing. A folder that does not exist yet is
    // recognised only by its closing slash.
    std::error_code ignored;
    return target.ends_with('/') || fs::is_directory(target, ignored);
}
