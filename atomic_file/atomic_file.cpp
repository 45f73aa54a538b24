/*
 * Writes a file so that its name shows the old contents or the complete new ones, not a part. The
 * constructor finds the real target and records an obstacle in problem_, after which Append,
 * Descriptor and Commit refuse. The first use opens a temporary file in the target's folder,
 * without a name where the system can do that. Commit copies the old owner and mode, syncs if
 * asked, and moves the file to the target's name; Discard removes whatever was not committed.
 * Devices and pipes are written directly instead.
 */
#include "atomic_file/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include "atomic_file/file_calls.h"

namespace {

// Beyond this many temporary names taken by others the commit gives up.
constexpr int kTemporaryNameTries = 16;
// A dot, 8 digits and at least one character of the name.
constexpr std::size_t kShortestTemporary = 10;

// Gives "." for "a.txt", "/" for "/a.txt" and "/x" for "/x/a.txt".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path that cannot be resolved comes back unchanged.
std::string Resolved(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

// A hidden name of the target's length: a dot, the start of the name, 8 random digits.
std::string TemporaryName(const std::string& name) {
    static std::mt19937 numbers{std::random_device{}()};
    // For "a.txt" the length is 10, so one letter is kept: ".a" and 8 digits. A name of 20
    // characters keeps 11 and gives 20 again, so a long name does not outgrow the file system's
    // limit.
    const std::size_t length = std::max(name.size(), kShortestTemporary);
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(numbers()));
    // Built in steps: GCC 12 at -O3 warns of a false overlap in "." + std::string.
    std::string temporary = ".";
    temporary += name.substr(0, length - 9);
    temporary += digits;
    return temporary;
}

// Pipes and character devices pass and are later written in place.
const char* KindProblem(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISSOCK(mode)) return "is a socket";
    if (S_ISBLK(mode)) return "is a block device";
    return nullptr;
}

// A write may take a part: of 100 bytes with 60 written, the next turn sends 40. No bytes at all
// succeed without a call.
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = CurrentFileCalls().Write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of zero bytes sets no error, and the caller reports errno.
            if (written == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

AtomicFile::AtomicFile(const std::string& path, Sync sync, const NamedTemporary* named)
    : path_(path), sync_(sync) {
    if (named != nullptr) named_ = *named;
    if (path.empty()) {
        problem_ = "the file name is empty";
        return;
    }
    std::string target = path;
    struct stat status {};
    // A link is followed and the file behind it replaced, so the link itself survives.
    if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        if (stat(path.c_str(), &status) != 0) {
            problem_ =
                errno == ENOENT ? "is a link to a file that does not exist" : std::strerror(errno);
            return;
        }
        target = Resolved(path);
    }
    folder_ = FolderOf(target);
    name_ = NameOf(target);
    // The name is empty when the path ends in a slash.
    if (name_.empty() || name_ == "." || name_ == "..") {
        problem_ = "is a folder";
        return;
    }
    const bool exists = stat(target.c_str(), &status) == 0;
    // A missing target is fine, as it will be created; other errors stop here.
    if (!exists && errno != ENOENT) {
        Fail(errno);
        return;
    }
    struct stat folder {};
    if (stat(folder_.c_str(), &folder) != 0) {
        Fail(errno);
        return;
    }
    if (!S_ISDIR(folder.st_mode)) {
        Fail(ENOTDIR);
        return;
    }
    place_ = Resolved(folder_) + "/" + name_;
    if (exists) {
        if (const char* kind = KindProblem(status.st_mode)) {
            problem_ = kind;
            return;
        }
        // Renaming over a device or pipe would put a regular file in its place.
        inPlace_ = !S_ISREG(status.st_mode);
        replacing_ = S_ISREG(status.st_mode);
        if (inPlace_) place_ = Resolved(target);
        // Root may write any file; the bits still say that the owner wants it kept.
        if (replacing_ && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            problem_ = "the file is read-only (it has no write permission)";
            return;
        }
        if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            Fail(errno);
            return;
        }
    }
    // Replacing changes the folder's entries, so the folder needs write and search permission.
    if (!inPlace_ && faccessat(AT_FDCWD, folder_.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        Fail(errno);
}

AtomicFile::~AtomicFile() {
    Discard();
}

// The descriptors become -1 in the source, so its destructor closes nothing and, lacking a folder,
// unlinks nothing.
AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : path_(std::move(other.path_)), folder_(std::move(other.folder_)),
      name_(std::move(other.name_)), place_(std::move(other.place_)),
      problem_(std::move(other.problem_)), temporary_(std::move(other.temporary_)),
      sync_(other.sync_), named_(other.named_), inPlace_(other.inPlace_),
      replacing_(other.replacing_), folderDescriptor_(std::exchange(other.folderDescriptor_, -1)),
      descriptor_(std::exchange(other.descriptor_, -1)) {}

// Returns false so that callers can write "succeeded || Fail(errno)".
bool AtomicFile::Fail(int error) {
    problem_ = std::strerror(error);
    return false;
}

// The unlink comes before the closes because the name is relative to the folder's descriptor. A
// second call finds nothing left to do.
void AtomicFile::Discard() {
    if (!temporary_.empty() && folderDescriptor_ >= 0)
        unlinkat(folderDescriptor_, temporary_.c_str(), 0);
    temporary_.clear();
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
    if (folderDescriptor_ >= 0) ::close(std::exchange(folderDescriptor_, -1));
}

bool AtomicFile::OpenFolder() {
    if (folderDescriptor_ >= 0) return true;
    folderDescriptor_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Opening for reading needs read permission on the folder; O_PATH does without it and still
    // serves as the base for names.
    if (folderDescriptor_ < 0)
        folderDescriptor_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return folderDescriptor_ >= 0 || Fail(errno);
}

bool AtomicFile::Open() {
    if (inPlace_) {
        const std::string target = place_;
        descriptor_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        return descriptor_ >= 0 || Fail(errno);
    }
    if (!OpenFolder()) return false;
    if (named_.first != nullptr) return CreateNamed();
    // A file without a name disappears by itself if the program ends before the commit.
    descriptor_ =
        CurrentFileCalls().Create(folderDescriptor_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (descriptor_ >= 0) {
        // Many outputs may wait for their commit (a sweep's frames): one descriptor each.
        ::close(std::exchange(folderDescriptor_, -1));
        return true;
    }
    // These errors mean that unnamed files are not supported; others are real failures.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return Fail(errno);
    // No file without a name here: one under the temporary name from the start.
    return CreateNamed();
}

// O_EXCL makes a taken name fail with EEXIST, and then another is tried. The folder stays open,
// since Discard needs it to unlink the name.
bool AtomicFile::CreateNamed() {
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        const std::string name = named_.first == nullptr ? TemporaryName(name_)
                                 : attempt == 0          ? std::string(named_.first)
                                                         : named_.fresh();
        descriptor_ =
            CurrentFileCalls().Create(folderDescriptor_, name.c_str(),
                                      O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor_ >= 0) {
            temporary_ = name;
            return true;
        }
        if (errno != EEXIST) break;
    }
    return Fail(errno);
}

int AtomicFile::Descriptor() {
    if (!problem_.empty() || (descriptor_ < 0 && !Open())) return -1;
    return descriptor_;
}

bool AtomicFile::Append(std::string_view bytes) {
    if (!problem_.empty()) return false;
    if (descriptor_ < 0 && !Open()) return false;
    if (WriteAll(descriptor_, bytes)) return true;
    // Recorded before Discard, whose calls may change errno.
    Fail(errno);
    Discard();
    return false;
}

// Links the temporary file in under the target's name unless a file has that name by now,
// which then stays; a file system without links gets the rename.
bool AtomicFile::LinkInPlace() {
    if (linkat(folderDescriptor_, temporary_.c_str(), folderDescriptor_, name_.c_str(), 0) != 0 &&
        errno != EEXIST) {
        if (errno == EPERM)
            return CurrentFileCalls().Rename(folderDescriptor_, temporary_.c_str(),
                                             name_.c_str()) == 0;
        return false;
    }
    // Also reached when the target's name was taken: the new contents are dropped and the commit
    // still counts as done.
    unlinkat(folderDescriptor_, temporary_.c_str(), 0);
    return true;
}

bool AtomicFile::Commit(Existing existing) {
    // Appending nothing reports an earlier problem and opens the file if nothing was written, so
    // an empty commit yields an empty file.
    if (!Append({})) return false;
    if (inPlace_) {
        // The descriptor is given up before closing, so the destructor does not close it again.
        const int descriptor = std::exchange(descriptor_, -1);
        return ::close(descriptor) == 0 || Fail(errno);
    }
    // Open closed the folder after making an unnamed file, so it is opened again here.
    if (!OpenFolder()) {
        Discard();
        return false;
    }
    struct stat old {};
    if (replacing_ && fstatat(folderDescriptor_, name_.c_str(), &old, 0) == 0) {
        // The owner only root can give, the group any member of it; the bits come last,
        // since a change of owner clears some of them.
        if (fchown(descriptor_, old.st_uid, old.st_gid) != 0)
            (void)!fchown(descriptor_, static_cast<uid_t>(-1), old.st_gid);
        // The mask drops the file type: 0100644 becomes 0644.
        fchmod(descriptor_, old.st_mode & 07777);
    }
    // The contents go to the disk before the rename; otherwise a power cut could leave the
    // target's name on an incomplete file.
    if (sync_ == Sync::Disk && CurrentFileCalls().SyncFile(descriptor_) != 0) {
        Fail(errno);
        Discard();
        return false;
    }
    // A link cannot replace an existing name, so the unnamed file first gets a temporary one,
    // which the rename below can move over the target.
    if (temporary_.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
        for (int attempt = 0; attempt < kTemporaryNameTries && temporary_.empty(); ++attempt) {
            const std::string name = TemporaryName(name_);
            int linked =
                linkat(AT_FDCWD, self.c_str(), folderDescriptor_, name.c_str(), AT_SYMLINK_FOLLOW);
            // Without /proc, the call that needs the right to read any file (root has it).
            if (linked != 0 && errno == ENOENT)
                linked = linkat(descriptor_, "", folderDescriptor_, name.c_str(), AT_EMPTY_PATH);
            if (linked == 0) temporary_ = name;
            // Another name helps when this one was taken, not with other errors.
            if (linked != 0 && errno != EEXIST) break;
        }
        if (temporary_.empty()) {
            Fail(errno);
            Discard();
            return false;
        }
    }
    const bool placed =
        existing == Existing::Keep
            ? LinkInPlace()
            : CurrentFileCalls().Rename(folderDescriptor_, temporary_.c_str(), name_.c_str()) == 0;
    if (!placed) {
        Fail(errno);
        Discard();
        return false;
    }
    // Forgotten so that Discard does not unlink a name this file no longer has.
    temporary_.clear();
    // Until the folder is on the disk, a power cut could still bring the old file back. The
    // new one is in place by now, whatever this says.
    if (sync_ == Sync::Disk) CurrentFileCalls().SyncFolder(folderDescriptor_);
    Discard();
    return true;
}
