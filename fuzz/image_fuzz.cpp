// Fuzzes the MRC, TIFF and PNG readers: the input is a file in memory, named as an MRC file
// so that what is neither TIFF nor PNG meets the MRC reader. Either the reader refuses it
// with one line naming the file, or it reports a size and every frame it reads is finite or
// refused the same way. The input is a heap buffer of exactly its length, seen only through
// the bounds-checked memory source, so the address sanitizer stops any read past the file;
// the run's -malloc_limit_mb stops any allocation larger than the longest input could
// justify (see run-image-fuzz).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "image/image_reader.h"

namespace {

const std::string kName = "fuzz.mrc";

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "image reader invariant broken: %s\n", what);
        std::abort();
    }
}

void CheckRefusal(const std::string& message) {
    Check(message.starts_with(kName + ": ") && message.size() > kName.size() + 2,
          "a refusal names the file and what is wrong");
    Check(message.find('\n') == std::string::npos, "a refusal is one line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    OpenedImage opened = OpenImageBytes(bytes, kName);
    if (!opened.reader) {
        CheckRefusal(opened.error);
        return 0;
    }
    Check(opened.error.empty(), "an opened file has no refusal");
    ImageReader& reader = *opened.reader;
    Check(reader.Width() >= 1 && reader.Height() >= 1 && reader.Frames() >= 1, "a size");
    Check(std::isfinite(reader.PixelSizeA()) && reader.PixelSizeA() >= 0, "a pixel size");

    std::vector<float> frame(std::size_t(reader.Width()) * std::size_t(reader.Height()));
    // The last frame first, then from the start: each found by itself.
    for (int k : {reader.Frames() - 1, 0, 1}) {
        if (k >= reader.Frames()) continue;
        if (!reader.ReadFrame(k, frame.data())) {
            CheckRefusal(reader.Error());
            continue;
        }
        for (float pixel : frame)
            Check(std::isfinite(pixel), "a frame read holds only finite pixels");
    }
    const ImageFileContents all = ReadAllFrames(OpenImageBytes(bytes, kName));
    if (!all.error.empty())
        CheckRefusal(all.error);
    else
        Check(all.image.pixels.size() == all.image.FrameSize() * std::size_t(all.image.frames),
              "every frame read");
    return 0;
}
