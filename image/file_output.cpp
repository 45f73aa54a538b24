#include "image/file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// A hidden name in the target's folder, so that the rename stays on one device; created
// here, so that no other writer takes the same name.
std::string CreateTemporaryBeside(const fs::path& target, std::string* error) {
    std::random_device seed;
    std::mt19937 numbers(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", unsigned(numbers()));
        std::string name = ".";
        name += target.filename().string();
        name += suffix;
        const fs::path candidate = target.parent_path() / name;
        const int descriptor =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            return candidate.string();
        }
        if (errno != EEXIST) break;
    }
    *error = std::string("cannot create a file beside it: ") + std::strerror(errno);
    return "";
}

} // namespace

std::string ReplaceFile(const std::string& path,
                        const std::function<std::string(const std::string&)>& write) {
    std::error_code error;
    // Through a link the file it points to is replaced, not the link.
    fs::path target = fs::weakly_canonical(path, error);
    if (error) target = path;
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        const std::string fault = write(target.string());
        return fault.empty() ? "" : path + ": " + fault;
    }
    std::string fault;
    const std::string temporary = CreateTemporaryBeside(target, &fault);
    if (temporary.empty()) return path + ": " + fault;
    fault = write(temporary);
    if (fault.empty()) {
        if (fs::exists(status)) fs::permissions(temporary, status.permissions(), error);
        fs::rename(temporary, target, error);
        if (error) fault = "cannot put the new file in its place: " + error.message();
    }
    if (fault.empty()) return "";
    fs::remove(temporary, error);
    return path + ": " + fault;
}
