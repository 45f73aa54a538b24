/*
 * Reads MRC files as float frames. Open() settles the byte order first, since no header word can
 * be read without it, then checks mode, sizes and file length and stores the frame size and data
 * offset. ReadFrame() relies on those values to find a frame, converts it where needed and refuses
 * non-finite pixels. OpenMrc hands out a reader only after Open() has succeeded.
 */
#include "image/mrc_reader.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "image/byte_order.h"
#include "image/memory_limit.h"
#include "image/mrc_header.h"

namespace {

struct Mode {
    int number;
    int bytes; // per pixel
    const char* type;
};

// A mode added here also needs a case in MrcReader::Convert, which has no default and would leave
// the output unfilled, and a place in the texts of UnknownMode.
constexpr Mode kModes[] = {
    {0, 1, "int8"}, {1, 2, "int16"}, {2, 4, "float32"}, {6, 2, "uint16"}, {12, 2, "float16"},
};

// The modes of the format that hold no real pixels this program could use.
constexpr std::pair<int, const char*> kRefusedModes[] = {
    {3, "complex int16"}, {4, "complex float32"}, {101, "packed 4-bit"}};

const Mode* FindMode(int number) {
    for (const Mode& mode : kModes)
        if (mode.number == number) return &mode;
    return nullptr;
}

std::string UnknownMode(int number) {
    for (const auto& [refused, type] : kRefusedModes)
        if (refused == number)
            return "mode " + std::to_string(number) + " (" + type +
                   ") is not read; this reader takes modes 0, 1, 2, 6 and 12";
    return "unknown mode " + std::to_string(number) + "; this reader takes modes 0, 1, 2, 6 and 12";
}

// The header's words in the file's byte order.
class HeaderWords {
  public:
    // Keeps the pointer without copying, so the header bytes must outlive this object.
    HeaderWords(const unsigned char* bytes, bool swap) : bytes_(bytes), swap_(swap) {}

    std::uint32_t Bits(std::size_t offset) const {
        std::uint32_t word;
        // Copying the bytes avoids reading a word through a pointer that may not be aligned for
        // it.
        std::memcpy(&word, bytes_ + offset, 4);
        return swap_ ? ByteSwap(word) : word;
    }
    std::int32_t Int(std::size_t offset) const { return std::int32_t(Bits(offset)); }
    float Float(std::size_t offset) const { return std::bit_cast<float>(Bits(offset)); }

  private:
    const unsigned char* bytes_;
    bool swap_;
};

// How many of the size and mode words read as sizes of a real image in this order.
int PlausibleWords(const unsigned char* header, bool swap) {
    const HeaderWords words(header, swap);
    int plausible = 0;
    // The words are compared unsigned, so a negative size counts as implausible. In a
    // little-endian header of 4096 x 4096 x 1 in mode 2, 4096 read the wrong way is 1048576 and
    // still passes, but 1 becomes 16777216 and 2 becomes 33554432, so the wrong order scores 2
    // against 4.
    for (std::size_t offset : {mrc::kNx, mrc::kNy, mrc::kNz, mrc::kMode})
        plausible += words.Bits(offset) < (1u << 24);
    return plausible;
}

// The machine stamp names the order; files of writers that leave it empty are read in the
// order whose sizes and mode are plausible, little-endian when both are.
bool FileIsBigEndian(const unsigned char* header) {
    // Only the first stamp byte is examined, which covers both little-endian forms.
    if (header[mrc::kStamp] == mrc::kLittleEndianStamp) return false;
    if (header[mrc::kStamp] == mrc::kBigEndianStamp) return true;
    const bool nativeBig = std::endian::native == std::endian::big;
    // The first count reads the header as big-endian and the second as little-endian, whatever
    // this machine's order is. The strict comparison gives ties to little-endian.
    return PlausibleWords(header, !nativeBig) > PlausibleWords(header, nativeBig);
}

// Widens a half to a float without rounding. The exponent bias goes from 15 to 127, hence 112, and
// the fraction from 10 to 23 bits, hence the shift by 13. For 0x3C00 the exponent 15 becomes 127
// and the fraction is 0, giving 1.0.
float HalfToFloat(std::uint16_t half) {
    const std::uint32_t sign = std::uint32_t(half >> 15) << 31;
    const std::uint32_t exponent = (half >> 10) & 0x1f;
    const std::uint32_t fraction = half & 0x3ff;
    if (exponent == 0) {
        const float magnitude = float(fraction) * 0x1p-24f; // zero or subnormal, exactly
        return sign ? -magnitude : magnitude;
    }
    // Infinities and NaNs stay what they are, so that ReadFrame's finite check can refuse them.
    if (exponent == 0x1f) return std::bit_cast<float>(sign | 0x7f800000u | (fraction << 13));
    return std::bit_cast<float>(sign | ((exponent + 112) << 23) | (fraction << 13));
}

template <class Stored, class Convert>
void ConvertPixels(const unsigned char* bytes, std::size_t count, bool swap, float* out,
                   Convert convert) {
    for (std::size_t i = 0; i < count; ++i) {
        Stored value;
        std::memcpy(&value, bytes + i * sizeof(Stored), sizeof(Stored));
        // Single bytes have no order, and ByteSwap is not instantiated for them.
        if constexpr (sizeof(Stored) > 1)
            if (swap) value = ByteSwap(value);
        out[i] = convert(value);
    }
}

class MrcReader final : public ImageReader {
  public:
    MrcReader(std::string name, std::unique_ptr<ByteSource> source)
        : ImageReader(std::move(name), std::move(source)) {}

    // Checks the header against the file; false with the error recorded.
    bool Open() {
        const std::uint64_t length = source_->Size();
        if (length < mrc::kHeaderBytes)
            return Refuse("too short for an MRC header (" + std::to_string(length) +
                          " bytes, the header alone is 1024)");
        std::array<unsigned char, mrc::kHeaderBytes> header;
        if (!source_->Read(0, header.size(), header.data()))
            return Refuse("cannot read the MRC header");
        // Swapping is needed exactly when the file's order differs from this machine's.
        swap_ = FileIsBigEndian(header.data()) != (std::endian::native == std::endian::big);
        const HeaderWords words(header.data(), swap_);

        mode_ = FindMode(words.Int(mrc::kMode));
        if (mode_ == nullptr) return Refuse(UnknownMode(words.Int(mrc::kMode)));
        const std::int32_t nx = words.Int(mrc::kNx), ny = words.Int(mrc::kNy),
                           nz = words.Int(mrc::kNz);
        // Sizes of at least 1 also keep frameBytes_ from being zero, which the division below
        // depends on.
        if (nx < 1 || ny < 1 || nz < 1)
            return Refuse("the header states an impossible size of " + std::to_string(nx) + " x " +
                          std::to_string(ny) + " x " + std::to_string(nz) + " pixels");
        const std::int32_t extended = words.Int(mrc::kExtendedBytes);
        if (extended < 0)
            return Refuse("the header states an extended header of " + std::to_string(extended) +
                          " bytes");

        // Computed in 64 bits: even two sizes of 2^31 - 1 at 4 bytes a pixel stay below 2^64.
        frameBytes_ = std::uint64_t(nx) * std::uint64_t(ny) * std::uint64_t(mode_->bytes);
        dataOffset_ = mrc::kHeaderBytes + std::uint64_t(extended);
        // A file shorter than its stated headers has nothing available; a plain unsigned
        // subtraction would wrap to a huge number.
        const std::uint64_t available = length >= dataOffset_ ? length - dataOffset_ : 0;
        // Dividing avoids a product with nz that could overflow. A 4096 x 4096 float32 frame takes
        // 67108864 bytes, so 200000000 available bytes hold 2 frames and a header stating 3 is
        // refused. Bytes left over after the last frame are accepted.
        if (available / frameBytes_ < std::uint64_t(nz))
            return Refuse("truncated: the header promises " + std::to_string(nz) + " frames of " +
                          std::to_string(nx) + " x " + std::to_string(ny) + " " + mode_->type +
                          " pixels after " + std::to_string(dataOffset_) +
                          " bytes of headers, the file holds " + std::to_string(length) + " bytes");
        // Measured in floats, not stored bytes, because an int8 frame grows fourfold when
        // converted.
        const std::uint64_t frameFloats = std::uint64_t(nx) * std::uint64_t(ny) * sizeof(float);
        if (const std::string beyond = BeyondMemory(frameFloats); !beyond.empty())
            return Refuse("a frame of " + std::to_string(nx) + " x " + std::to_string(ny) +
                          " pixels " + beyond);

        // Decides whether a stored byte 0xFF becomes 255 or -1.
        unsignedBytes_ = mode_->number == 0 && words.Int(mrc::kImodStamp) == mrc::kImodStampValue &&
                         (words.Int(mrc::kImodFlags) & 1) == 0;
        width_ = nx;
        height_ = ny;
        frames_ = nz;
        pixelSizeA_ = PixelSize(words);
        return true;
    }

    // Frames are counted from 0 here and from 1 in the messages. After a refusal the caller's
    // array may already have been written to.
    bool ReadFrame(int k, float* frame) override {
        if (k < 0 || k >= frames_)
            return Refuse("has no frame " + std::to_string(k + 1) + " of " +
                          std::to_string(frames_));
        const std::uint64_t offset = dataOffset_ + std::uint64_t(k) * frameBytes_;
        // Floats in this machine's order need no conversion: they are read in place.
        const bool inPlace = mode_->number == 2 && !swap_;
        // The buffer is kept between calls, so later frames reuse its memory; it is also shared
        // state that rules out two reads at once on one reader.
        if (!inPlace) buffer_.resize(frameBytes_);
        if (!source_->Read(offset, frameBytes_,
                           inPlace ? static_cast<void*>(frame) : buffer_.data()))
            return Refuse("cannot read frame " + std::to_string(k + 1));
        if (!inPlace) Convert(frame);
        const std::size_t count = std::size_t(width_) * std::size_t(height_);
        for (std::size_t i = 0; i < count; ++i)
            if (!std::isfinite(frame[i]))
                return Refuse("frame " + std::to_string(k + 1) + " holds a non-finite pixel at x " +
                              std::to_string(i % std::size_t(width_)) + ", y " +
                              std::to_string(i / std::size_t(width_)));
        return true;
    }

  private:
    static double PixelSize(const HeaderWords& words) {
        const std::int32_t sampling = words.Int(mrc::kSampling);
        const double cell = words.Float(mrc::kCell);
        // Tested before dividing, as a sampling of 0 is possible in a header. A cell of 4341.76
        // over 4096 samples gives 1.06.
        if (sampling < 1 || !std::isfinite(cell)) return 0;
        const double size = cell / sampling;
        return size >= 0.01 && size <= 10000 ? size : 0;
    }

    void Convert(float* out) const {
        const std::size_t count = std::size_t(width_) * std::size_t(height_);
        const unsigned char* bytes = buffer_.data();
        const auto plain = [](auto v) { return float(v); };
        switch (mode_->number) {
        case 0:
            if (unsignedBytes_)
                ConvertPixels<std::uint8_t>(bytes, count, swap_, out, plain);
            else
                ConvertPixels<std::int8_t>(bytes, count, swap_, out, plain);
            break;
        case 1: ConvertPixels<std::int16_t>(bytes, count, swap_, out, plain); break;
        case 2:
            // Reached only for swapped files. The values stay integers until their bytes are in
            // order and become floats only then.
            ConvertPixels<std::uint32_t>(bytes, count, swap_, out,
                                         [](std::uint32_t v) { return std::bit_cast<float>(v); });
            break;
        case 6: ConvertPixels<std::uint16_t>(bytes, count, swap_, out, plain); break;
        case 12: ConvertPixels<std::uint16_t>(bytes, count, swap_, out, HalfToFloat); break;
        }
    }

    // Points into kModes, so it is not owned; null until Open() has found the mode.
    const Mode* mode_ = nullptr;
    bool swap_ = false;
    bool unsignedBytes_ = false;
    std::uint64_t frameBytes_ = 0;
    std::uint64_t dataOffset_ = 0;
    std::vector<unsigned char> buffer_;
};

} // namespace

OpenedImage OpenMrc(std::unique_ptr<ByteSource> source, const std::string& name) {
    auto reader = std::make_unique<MrcReader>(name, std::move(source));
    if (!reader->Open()) return {nullptr, reader->Error()};
    return {std::move(reader), ""};
}
