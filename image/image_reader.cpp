#include "image/image_reader.h"

#include <array>
#include <cstring>
#include <filesystem>

#include "image/memory_limit.h"
#include "image/mrc_reader.h"

namespace {

bool HasMrcExtension(const std::string& name) {
    std::string extension = std::filesystem::path(name).extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    for (const char* known : {".mrc", ".mrcs", ".map", ".st", ".ali", ".rec"})
        if (extension == known) return true;
    return false;
}

OpenedImage Open(std::unique_ptr<ByteSource> source, const std::string& name) {
    static constexpr unsigned char kMapWord[] = {'M', 'A', 'P', ' '};
    std::array<unsigned char, 4> word{};
    const bool mapWord = source->Read(208, word.size(), word.data()) &&
                         std::memcmp(word.data(), kMapWord, word.size()) == 0;
    if (mapWord || HasMrcExtension(name)) return OpenMrc(std::move(source), name);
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
    image.pixels.resize(count);
    for (int k = 0; k < image.frames; ++k) {
        if (!reader.ReadFrame(k, image.Frame(k))) {
            contents.error = reader.Error();
            contents.image = Image{};
            return contents;
        }
    }
    return contents;
}

ImageFileContents ReadImageFile(const std::string& path) {
    return ReadAllFrames(OpenImageFile(path));
}
