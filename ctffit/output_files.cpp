#include "ctffit/output_files.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ctffit/refusal.h"
#include "image/file_output.h"

namespace fs = std::filesystem;

int OutputFiles::Add(const std::string& target) {
    std::error_code ignored;
    const fs::path absolute = fs::weakly_canonical(target, ignored);
    for (const std::string& other : targets_)
        if (fs::weakly_canonical(other, ignored) == absolute)
            throw Refusal(target + ": named for two outputs");
    const fs::path folder = fs::path(target).parent_path();
    if (!fs::is_directory(folder.empty() ? fs::path(".") : folder, ignored))
        throw Refusal(target + ": there is no folder " + folder.string());
    if (access((folder.empty() ? "." : folder.c_str()), W_OK) != 0)
        throw Refusal(target + ": its folder may not be written");
    if (fs::exists(target, ignored) &&
        (fs::is_directory(target, ignored) || access(target.c_str(), W_OK) != 0))
        throw Refusal(target + ": may not be written");
    targets_.push_back(target);
    return int(targets_.size()) - 1;
}

std::string OutputFiles::Write(int output, const std::string& bytes) const {
    return ReplaceFile(Target(output), [&](const std::string& path) -> std::string {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        return out ? "" : "writing failed";
    });
}

std::string PerInputPath(const std::string& folder, const std::string& input,
                         const std::string& extension) {
    return (fs::path(folder) / fs::path(input).stem()).string() + extension;
}

bool IsFolderTarget(const std::string& target) {
    std::error_code ignored;
    return target.ends_with('/') || fs::is_directory(target, ignored);
}
