/*
 * Gives random reads over a regular file or over bytes already in memory. OpenFileSource passes
 * its open descriptor to a FileSource, which closes it on destruction, while MemorySource just
 * views the caller's bytes, so these must outlive the source. Both refuse a range beyond the size
 * known at construction.
 */
#include "image/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

class FileSource final : public ByteSource {
  public:
    FileSource(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
    ~FileSource() override { ::close(descriptor_); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::uint64_t Size() const override { return size_; }

    bool Read(std::uint64_t offset, std::size_t size, void* to) override {
        // Subtracting after the first test avoids the wraparound of offset + size: with 100 bytes
        // and offset 90, a size of 10 passes and 11 fails.
        if (offset > size_ || size > size_ - offset) return false;
        auto* bytes = static_cast<unsigned char*>(to);
        while (size > 0) {
            const ssize_t got = ::pread(descriptor_, bytes, size, off_t(offset));
            if (got < 0 && errno == EINTR) continue;
            // pread may deliver less than asked, hence the loop; 0 means the file now ends before
            // size_. The buffer may be partly filled on failure.
            if (got <= 0) return false;
            bytes += got;
            offset += std::uint64_t(got);
            size -= std::size_t(got);
        }
        return true;
    }

  private:
    int descriptor_;
    std::uint64_t size_;
};

class BytesInMemory final : public ByteSource {
  public:
    explicit BytesInMemory(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::uint64_t Size() const override { return bytes_.size(); }

    bool Read(std::uint64_t offset, std::size_t size, void* to) override {
        if (offset > bytes_.size() || size > bytes_.size() - offset) return false;
        // An empty span may have a null data pointer, which memcpy must not receive even for 0
        // bytes.
        if (size > 0) std::memcpy(to, bytes_.data() + offset, size);
        return true;
    }

  private:
    std::span<const unsigned char> bytes_;
};

} // namespace

std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, std::string* error) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        *error = std::string("cannot open it: ") + std::strerror(errno);
        return nullptr;
    }
    // Zeroed, so that S_ISDIR below reads a defined mode when fstat fails.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        *error =
            S_ISDIR(status.st_mode) ? "is a folder, not an image file" : "is not a regular file";
        return nullptr;
    }
    return std::make_unique<FileSource>(descriptor, std::uint64_t(status.st_size));
}

std::unique_ptr<ByteSource> MemorySource(std::span<const unsigned char> bytes) {
    return std::make_unique<BytesInMemory>(bytes);
}
