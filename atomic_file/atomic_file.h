// An output file that appears whole or not at all: every file the programs write (Save As,
// the catalogue's rewrite and the per-user copy, ctfplot's and ctffit's outputs, the image
// files). Standard library and Linux calls only, made through file_calls.h.
//
//     AtomicFile file("out/graph.png");     // looks only: opens and creates nothing
//     if (!file.Problem().empty()) refuse(file.Problem());
//     ...every other check of the run...
//     if (!file.Append(bytes) || !file.Commit()) fail(file.Problem());
//
// The bytes go to a file without a name (O_TMPFILE) in the target's folder, so that a run
// that is refused, fails or is killed leaves nothing behind. Commit links it in under a
// temporary name beside the target and renames that over the target: the target is always
// the old file or the whole new one. With Sync::Disk the file is flushed to the disk before
// the rename and the folder after it, so that a power cut keeps one of the two as well;
// that costs tens of milliseconds on a journalling disk, more than a quick picture takes. A
// replaced file keeps its permission bits and, as far as the user may give them, its owner and
// group.
//
// Links: the file a link points to is the output, replaced while the link stays; a link to
// nothing is refused (there is no file to follow it to). A pipe or a character device (a
// terminal, /dev/null) is written in place, since it cannot be replaced; it is opened only
// at the first Append. A file without any write permission bit is refused even for root,
// as a file the owner wants kept; so is one this user may not write.
//
// Until the commit the file holds one descriptor (the folder's is opened again to commit).
// The temporary name is as long as the target's name (10 characters for a shorter one), so
// it fits wherever the name fits. On a file system without O_TMPFILE the file is created
// under that name from the start; so is it when the caller names its temporary file. Every
// temporary name is created anew (exclusive, never through a link): a stale file under it is
// never opened, removed or replaced.
#pragma once

#include <string>
#include <string_view>

class AtomicFile {
  public:
    enum class Sync { Disk, None };
    // The names by which a caller's users know its temporary file (the catalogue's
    // "-tmpfile.tmp"): the file waits under first, or, while others hold that, under fresh().
    struct NamedTemporary {
        const char* first;
        std::string (*fresh)();
    };
    explicit AtomicFile(const std::string& path, Sync sync = Sync::Disk,
                        const NamedTemporary* named = nullptr);
    ~AtomicFile(); // an uncommitted file vanishes
    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) = delete;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Why the path cannot be written (a system error's text, "is a folder", ...), empty
    // when it can. Set by the constructor's checks and by a failed Append or Commit.
    const std::string& Problem() const { return problem_; }
    // The file the output takes the place of: its folder with links, "." and ".." resolved,
    // and its name. Two paths with one place are one file, whether it exists or not.
    const std::string& Place() const { return place_; }

    // False, with the problem, when the bytes cannot be written.
    bool Append(std::string_view bytes);
    // Puts the written file in the target's place; false, with the problem and the target
    // as it was, when that fails. Writes an empty file when nothing was appended. With Keep
    // a target that another writer made meanwhile stays, and the commit is still done.
    enum class Existing { Replace, Keep };
    bool Commit(Existing existing = Existing::Replace);
    // For a writer that must seek and write itself (libtiff): the file being written, open
    // for reading and writing (a pipe or device as it opens); -1, with the problem, when it
    // cannot be had. The descriptor stays the file's: close only a duplicate of it.
    int Descriptor();
    // Whether the output is a pipe or a device, written in place: its first Append is seen
    // at once, so a caller that must not be seen before its checks keeps the bytes till then.
    bool WrittenInPlace() const { return inPlace_; }

  private:
    bool Open();
    bool CreateNamed();
    bool OpenFolder();
    bool LinkInPlace();
    bool Fail(int error);
    void Discard();

    std::string path_;
    std::string folder_; // the folder that holds the target, as it can be opened
    std::string name_;   // the target's name in it
    std::string place_;
    std::string problem_;
    std::string temporary_; // the name the file has beside the target, once it has one
    Sync sync_;
    NamedTemporary named_{nullptr, nullptr}; // first is null: a file without a name
    bool inPlace_ = false;                   // a pipe or a device
    bool replacing_ = false;
    int folderDescriptor_ = -1;
    int descriptor_ = -1;
};
