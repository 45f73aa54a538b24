// Where a reader's bytes come from: an open file, read at offsets as it asks, or bytes in
// memory (the fuzzer's and the tests' inputs). A reader checks its sizes against Size()
// before it asks for them, so a request past the end is a reader's fault, never the file's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies size bytes from offset; false when they are not all inside the source or the
    // system fails to read them.
    virtual bool Read(std::uint64_t offset, std::size_t size, void* to) = 0;
};

// A regular file opened for reading; nullptr with *error saying why (without the name).
std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, std::string* error);
// The bytes, which must outlive the source.
std::unique_ptr<ByteSource> MemorySource(std::span<const unsigned char> bytes);
