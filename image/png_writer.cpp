/*
 * Encodes one frame as a grey PNG through libpng and an AtomicFile. The public function checks the
 * image, the depth and the pixel range first, so that the rounding afterwards cannot leave the
 * sample type. The rounded samples are then encoded row by row, with libpng's output appended to
 * the file, which is committed only once the encoding has succeeded. Failures of libpng and of the
 * file both leave the encoder by a long jump, with their text in the shared output state.
 */
#include "image/png_writer.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "image/file_output.h"
#include "image/sample_range.h"

namespace {

struct PngOutput {
    AtomicFile* file;
    char message[200] = {};
};

// Keeps the text for Write to report, then jumps to the setjmp in Encode, as libpng does not allow
// this handler to return.
void OnError(png_structp png, png_const_charp message) {
    auto* output = static_cast<PngOutput*>(png_get_error_ptr(png));
    std::snprintf(output->message, sizeof output->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// A failed write stops the encoding; the file's problem says why.
void OnWrite(png_structp png, png_bytep data, png_size_t size) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    if (!output->file->Append({reinterpret_cast<const char*>(data), size})) {
        std::snprintf(output->message, sizeof output->message, "%s",
                      output->file->Problem().c_str());
        // Jumps directly: going through png_error would have OnError replace the file's problem
        // with another text.
        png_longjmp(png, 1);
    }
}

// An explicit empty function, because libpng would otherwise use its default, which treats the
// output pointer as a stdio FILE.
void OnFlush(png_structp) {}

// The one function libpng may jump back into: it holds nothing that needs destroying and
// changes none of its own variables after the jump point.
bool Encode(PngOutput* output, const unsigned char* samples, std::uint32_t width,
            std::uint32_t height, int bits) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, output, OnError, OnWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Reached by a jump from libpng or OnWrite; png and info have kept their values since before
    // the setjmp.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, output, OnWrite, OnFlush);
    png_set_IHDR(png, info, width, height, bits, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // libpng ignores this request until png_write_info has set the depth. 0x1234 lies in
    // little-endian memory as 34 12, and PNG wants 12 34.
    if (bits == 16 && std::endian::native == std::endian::little) png_set_swap(png);
    const std::size_t rowBytes = std::size_t(width) * std::size_t(bits / 8);
    for (std::uint32_t y = 0; y < height; ++y)
        png_write_row(png, samples + y * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Expects an image and depth that WritePngFile has accepted. The vectors live here rather than in
// Encode, so that a long jump cannot skip their destructors.
std::string Write(const std::string& path, const Image& image, int bits, AtomicFile::Sync sync) {
    const std::size_t count = image.FrameSize();
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint16_t> words;
    const unsigned char* samples = nullptr;
    if (bits == 8) {
        bytes = RoundedBytes(image.Frame(0), count);
        samples = bytes.data();
    } else {
        words = RoundedWords(image.Frame(0), count);
        samples = reinterpret_cast<const unsigned char*>(words.data());
    }
    AtomicFile file(path, sync);
    if (!file.Problem().empty()) return OutputFault(path, OutputStep::Create, file);
    PngOutput output{&file};
    // Returns without Commit, so the unfinished file does not take the place of the one at path.
    if (!Encode(&output, samples, std::uint32_t(image.width), std::uint32_t(image.height), bits))
        return path + ": cannot write it: " + output.message;
    return file.Commit() ? "" : OutputFault(path, OutputStep::Commit, file);
}

} // namespace

std::string WritePngFile(const std::string& path, const Image& image, int bits,
                         AtomicFile::Sync sync) {
    // The first fault found is the one reported. The pixels are scanned last, as their maximum
    // depends on a depth already known to be 8 or 16.
    std::string fault = ImageFault(image);
    if (fault.empty() && bits != 8 && bits != 16)
        fault = "a PNG picture holds 8 or 16 bits a pixel, not " + std::to_string(bits);
    if (fault.empty() && image.frames != 1)
        fault = "a PNG picture holds one frame, the image " + std::to_string(image.frames);
    if (fault.empty()) fault = PixelOutsideRange(image, bits == 8 ? 255 : 65535);
    if (!fault.empty()) return path + ": " + fault;
    return Write(path, image, bits, sync);
}
