#include "output/file_replacement.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

bool WrittenInPlace(const FileReplacement& replacement) {
    return replacement.writtenPath == replacement.target;
}

// Opening for update neither creates nor changes the file.
bool MayWrite(const fs::path& file) {
    std::FILE* stream = std::fopen(file.c_str(), "r+");
    if (stream == nullptr) return false;
    std::fclose(stream);
    return true;
}

// A hidden name in the target's folder, so that the final rename stays on one device.
fs::path UnusedNameBeside(const fs::path& target) {
    std::random_device seed;
    std::mt19937 numbers(seed());
    std::error_code error;
    fs::path candidate;
    do {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", unsigned(numbers()));
        // Appended rather than prefixed, which GCC 12 at -O3 misreads as an overlapping copy.
        std::string name = ".";
        name += target.filename().string();
        name += suffix;
        candidate = target.parent_path() / name;
    } while (fs::exists(candidate, error));
    return candidate;
}

} // namespace

bool PrepareFileReplacement(const char* path, FileReplacement* replacement) {
    std::error_code error;
    // Through a link the file it points to is replaced, not the link.
    fs::path target = fs::weakly_canonical(path, error);
    if (error) target = path;
    const fs::file_status status = fs::status(target, error);
    replacement->target = target.string();
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        replacement->writtenPath = replacement->target;
        return true;
    }
    if (fs::exists(status) && !MayWrite(target)) return false;
    replacement->writtenPath = UnusedNameBeside(target).string();
    return true;
}

bool CommitFileReplacement(const FileReplacement& replacement) {
    if (WrittenInPlace(replacement)) return true;
    std::error_code error;
    const fs::file_status old = fs::status(replacement.target, error);
    if (fs::exists(old)) fs::permissions(replacement.writtenPath, old.permissions(), error);
    fs::rename(replacement.writtenPath, replacement.target, error);
    if (!error) return true;
    AbandonFileReplacement(replacement);
    return false;
}

void AbandonFileReplacement(const FileReplacement& replacement) {
    if (WrittenInPlace(replacement)) return;
    std::error_code error;
    fs::remove(replacement.writtenPath, error);
}
