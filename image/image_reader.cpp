/*
 * Picks the reader for a file or a block of memory and can load all its frames at once. Both entry
 * points build a ByteSource and pass it to Open, which tests signatures and moves the source into
 * the chosen reader. ReadAllFrames then takes the sizes from that reader, checks the total against
 * memory and fills one Image frame by frame. Failures travel as text in the error members.
 */
#include "image/image_reader.h"

#include <array>
#include <filesystem>
#include <string_view>

#include "image/memory_limit.h"
#include "image/mrc_reader.h"
#include "image/png_reader.h"
#include "image/tiff_reader.h"

namespace {

bool HasMrcExtension(const std::string& name) {
    std::string extension = std::filesystem::path(name).extension().string();
    // Only ASCII letters are lowered, independent of the locale, so ".MRC" matches ".mrc".
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    for (const char* known : {".mrc", ".mrcs", ".map", ".st", ".ali", ".rec"})
        if (extension == known) return true;
    return false;
}

// A source too short to hold the bytes fails the read and counts as no match. The longest pattern
// that fits is 8 bytes, the length of the PNG signature.
bool HasAt(ByteSource& source, std::uint64_t offset, std::string_view bytes) {
    std::array<char, 8> found{};
    return bytes.size() <= found.size() && source.Read(offset, bytes.size(), found.data()) &&
           std::string_view(found.data(), bytes.size()) == bytes;
}

OpenedImage Open(std::unique_ptr<ByteSource> source, const std::string& name) {
    using namespace std::string_view_literals;
    // The sv suffix keeps a literal's full length; the TIFF signatures below contain zero bytes
    // that a plain C string would end at.
    if (HasAt(*source, 0, "\x89PNG\r\n\x1a\n"sv)) return OpenPng(std::move(source), name);
    // Classic TIFF and BigTIFF, in either byte order.
    for (std::string_view signature : {"II*\0"sv, "MM\0*"sv, "II+\0"sv, "MM\0+"sv})
        if (HasAt(*source, 0, signature)) return OpenTiff(std::move(source), name);
    // Tried last, because the extension alone is enough here: a PNG named "a.mrc" must already
    // have gone to the PNG reader.
    if (HasAt(*source, 208, "MAP ") || HasMrcExtension(name))
        return OpenMrc(std::move(source), name);
    return {nullptr, name + ": is not an MRC, TIFF or PNG file"};
}

} // namespace

bool ImageReader::Refuse(const std::string& what) {
    error_ = name_ + ": " + what;
    return false;
}

OpenedImage OpenImageFile(const std::string& path) {
    std::string error;
    std::unique_ptr<ByteSource> source = OpenFileSource(path, &error);
    if (!source) return {nullptr, path + ": " + error};
    return Open(std::move(source), path);
}

OpenedImage OpenImageBytes(std::span<const unsigned char> bytes, const std::string& name) {
    return Open(MemorySource(bytes), name);
}

ImageFileContents ReadAllFrames(OpenedImage opened) {
    ImageFileContents contents;
    if (!opened.reader) {
        contents.error = std::move(opened.error);
        return contents;
    }
    ImageReader& reader = *opened.reader;
    Image& image = contents.image;
    image.width = reader.Width();
    image.height = reader.Height();
    image.frames = reader.Frames();
    image.pixelSizeA = reader.PixelSizeA();
    const std::uint64_t count = std::uint64_t(image.FrameSize()) * std::uint64_t(image.frames);
    if (const std::string beyond = BeyondMemory(count * sizeof(float)); !beyond.empty()) {
        contents.error = reader.Name() + ": the " + std::to_string(image.frames) + " frames of " +
                         std::to_string(image.width) + " x " + std::to_string(image.height) +
                         " pixels " + beyond;
        return contents;
    }
    // Allocated only after the memory check, and in full, so that Frame(k) points at room for a
    // whole frame.
    image.pixels.resize(count);
    for (int k = 0; k < image.frames; ++k) {
        if (!reader.ReadFrame(k, image.Frame(k))) {
            contents.error = reader.Error();
            // Frames read before the failure are dropped, so a caller never gets a partly filled
            // image.
            contents.image = Image{};
            return contents;
        }
    }
    return contents;
}

ImageFileContents ReadImageFile(const std::string& path) {
    return ReadAllFrames(OpenImageFile(path));
}
