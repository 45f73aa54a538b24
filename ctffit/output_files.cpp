#include "ctffit/output_files.h"

#include <filesystem>

#include "ctffit/refusal.h"

namespace fs = std::filesystem;

int OutputFiles::Add(const std::string& target, AtomicFile::Sync sync) {
    AtomicFile file(target, sync);
    if (!file.Problem().empty()) throw Refusal(target + ": " + file.Problem());
    for (const AtomicFile& other : files_)
        if (other.Place() == file.Place()) throw Refusal(target + ": named for two outputs");
    targets_.push_back(target);
    files_.push_back(std::move(file));
    return int(targets_.size()) - 1;
}

std::string OutputFiles::Write(int output, const std::string& bytes) {
    AtomicFile& file = files_[std::size_t(output)];
    if (file.Append(bytes) && file.Commit()) return "";
    return Target(output) + ": " + file.Problem();
}

std::string PerInputPath(const std::string& folder, const std::string& input,
                         const std::string& extension) {
    return (fs::path(folder) / fs::path(input).stem()).string() + extension;
}

bool IsFolderTarget(const std::string& target) {
    std::error_code ignored;
    return target.ends_with('/') || fs::is_directory(target, ignored);
}
