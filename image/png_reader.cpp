/*
 * Reads a PNG from a ByteSource as one frame of floats, with libpng doing the decoding. The same
 * decoding routine serves twice: opening runs it without a pixel buffer to learn the layout, which
 * is checked against the file's length and the memory, and reading a frame runs it again from the
 * start of the file with a buffer. Open must have succeeded before ReadFrame, whose buffer is
 * sized from the layout it stored. An error in libpng or in the callbacks leaves through a long
 * jump, which the decoder turns into false and a message.
 */
#include "image/png_reader.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

#include "image/memory_limit.h"

namespace {

// Deflate expands its input at most 1032-fold; a little more covers the chunks' framing.
constexpr std::uint64_t kMaxExpansion = 1040;

// State of one decoding run, reached by the callbacks through libpng's pointers. The message is a
// plain array, so a long jump passes over no destructor.
struct PngInput {
    ByteSource* source;
    std::uint64_t position = 0;
    char message[200] = {};
};

// png_error does not return, so the position advances only after a complete read.
void ReadData(png_structp png, png_bytep to, png_size_t size) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (!input->source->Read(input->position, size, to)) png_error(png, "the file ends early");
    input->position += size;
}

// libpng requires that its error handler does not return; the jump lands at the setjmp in Decode.
// Texts beyond 199 characters are cut.
void OnError(png_structp png, png_const_charp message) {
    auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
    std::snprintf(input->message, sizeof input->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

struct PngLayout {
    std::uint32_t width = 0, height = 0;
    int bits = 8;              // of the decoded grey samples: 8 or 16
    std::uint64_t encoded = 0; // the bytes of the filtered rows that deflate must yield
};

// Every transform that makes the picture one channel of 8 or 16 bits in this machine's
// order.
void AskForGrey(png_structp png, png_infop info) {
    // The type is the file's own. A palette's type also carries the colour bit, so such a picture
    // is first expanded to RGB and then turned to grey below.
    const int type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (type & PNG_COLOR_MASK_ALPHA) png_set_strip_alpha(png);
    // 1 converts without a warning or error, and the negative weights choose libpng's default
    // ones.
    if (type & PNG_COLOR_MASK_COLOR) png_set_rgb_to_gray_fixed(png, 1, -1, -1);
    // PNG stores 16-bit samples with the high byte first.
    if (png_get_bit_depth(png, info) == 16 && std::endian::native == std::endian::little)
        png_set_swap(png);
}

// The one function libpng may jump back into: it holds nothing that needs destroying, and
// changes none of its own variables after the jump point. Reads the layout, and the pixels
// too when pixels is not null.
bool Decode(PngInput* input, PngLayout* layout, unsigned char* pixels) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, input, OnError, OnWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Errors raised after this point come back here. png and info were set before it and do not
    // change, so both are still valid to destroy.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, input, ReadData);
    // Lifts libpng's default limit of a million pixels a side, yet keeps both sides within the int
    // that Open casts them to.
    png_set_user_limits(png, INT_MAX, INT_MAX);
    png_read_info(png, info);
    layout->width = png_get_image_width(png, info);
    layout->height = png_get_image_height(png, info);
    // Must come before the transforms, while the row size is still the file's; the 1 is the filter
    // byte. 1000 x 500 pixels of 8-bit RGB give 500 * 3001 = 1,500,500 bytes.
    layout->encoded = std::uint64_t(layout->height) * (1 + png_get_rowbytes(png, info));
    AskForGrey(png, info);
    const int passes = png_set_interlace_handling(png);
    // From here on the getters describe the transformed rows, which the check below and the buffer
    // depend on.
    png_read_update_info(png, info);
    layout->bits = png_get_bit_depth(png, info);
    // The row size must match what ReadFrame allocates, or png_read_row would write past its
    // buffer.
    if (png_get_channels(png, info) != 1 || (layout->bits != 8 && layout->bits != 16) ||
        png_get_rowbytes(png, info) != std::size_t(layout->width) * std::size_t(layout->bits / 8))
        png_error(png, "its samples do not decode to one grey channel");
    if (pixels != nullptr) {
        const std::size_t rowBytes = png_get_rowbytes(png, info);
        // An interlaced picture takes seven passes over the same rows, each filling in more
        // pixels, so the buffer has to persist between them.
        for (int pass = 0; pass < passes; ++pass)
            for (std::uint32_t y = 0; y < layout->height; ++y)
                png_read_row(png, pixels + y * rowBytes, nullptr);
        // Reads on to the end chunk, so that a file cut off after its last row is refused too.
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

class PngReader final : public ImageReader {
  public:
    PngReader(std::string name, std::unique_ptr<ByteSource> source)
        : ImageReader(std::move(name), std::move(source)) {}

    bool Open() {
        PngInput input{source_.get()};
        if (!Decode(&input, &layout_, nullptr))
            return Refuse(std::string("damaged PNG file: ") + input.message);
        const std::uint64_t length = source_->Size();
        // With the 1,500,500 bytes of the example in Decode, the quotient is 1442: a shorter file
        // is refused before anything is allocated for its pixels.
        if (layout_.encoded / kMaxExpansion > length)
            return Refuse("truncated: its " + std::to_string(layout_.width) + " x " +
                          std::to_string(layout_.height) + " pixels cannot come out of a file of " +
                          std::to_string(length) + " bytes");
        // Four bytes for each float of the frame; even two sides of INT_MAX stay below 2^64.
        const std::uint64_t frameBytes = std::uint64_t(layout_.width) * layout_.height * 4;
        if (const std::string beyond = BeyondMemory(frameBytes); !beyond.empty())
            return Refuse("a picture of " + std::to_string(layout_.width) + " x " +
                          std::to_string(layout_.height) + " pixels " + beyond);
        width_ = int(layout_.width);
        height_ = int(layout_.height);
        return true;
    }

    bool ReadFrame(int k, float* frame) override {
        if (k != 0) return Refuse("has no frame " + std::to_string(k + 1) + " of 1");
        const std::size_t count = std::size_t(width_) * std::size_t(height_);
        std::vector<unsigned char> samples(count * std::size_t(layout_.bits / 8));
        PngInput input{source_.get()};
        PngLayout layout;
        if (!Decode(&input, &layout, samples.data()))
            return Refuse(std::string("damaged PNG file: ") + input.message);
        if (layout_.bits == 8) {
            std::copy(samples.begin(), samples.end(), frame);
            return true;
        }
        // Values are widened, not scaled: 65535 becomes 65535.0. memcpy avoids reading the bytes
        // through a pointer of another type.
        for (std::size_t i = 0; i < count; ++i) {
            std::uint16_t value;
            std::memcpy(&value, samples.data() + 2 * i, 2);
            frame[i] = value;
        }
        return true;
    }

  private:
    PngLayout layout_;
};

} // namespace

OpenedImage OpenPng(std::unique_ptr<ByteSource> source, const std::string& name) {
    auto reader = std::make_unique<PngReader>(name, std::move(source));
    if (!reader->Open()) return {nullptr, reader->Error()};
    return {std::move(reader), ""};
}
