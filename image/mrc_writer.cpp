/*
 * Writes an image as a little-endian mode 2 MRC file. WriteMrcFile checks the image, creates the
 * AtomicFile, has Write append the header and then the pixels, and commits last, so a failure
 * before that leaves the target as it was. The header needs a full pass over the pixels first,
 * because it carries their statistics.
 */
#include "image/mrc_writer.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "image/byte_order.h"
#include "image/file_output.h"
#include "image/mrc_header.h"

namespace {

struct Statistics {
    double min = 0, max = 0, mean = 0, rms = 0;
};

// Two passes, so that the deviation of a large stack keeps its digits.
Statistics StatisticsOf(const std::vector<float>& pixels) {
    // front() needs at least one pixel, which ImageFault has ensured before this is called.
    Statistics s{pixels.front(), pixels.front(), 0, 0};
    double sum = 0;
    for (float p : pixels) {
        s.min = std::min(s.min, double(p));
        s.max = std::max(s.max, double(p));
        sum += p;
    }
    s.mean = sum / double(pixels.size());
    double squares = 0;
    for (float p : pixels)
        squares += (p - s.mean) * (p - s.mean);
    // Divides by the pixel count itself: 1, 2, 3, 4 have mean 2.5 and squares summing to 5, so rms
    // is sqrt(1.25), about 1.118.
    s.rms = std::sqrt(squares / double(pixels.size()));
    return s;
}

class LittleEndianHeader {
  public:
    // Fields that are not set later stay zero, among them the extended header's length, so the
    // pixels follow directly at byte 1024.
    LittleEndianHeader() { bytes_.fill(0); }

    void Int(std::size_t offset, std::int32_t value) { Bits(offset, std::uint32_t(value)); }
    void Float(std::size_t offset, double value) {
        Bits(offset, std::bit_cast<std::uint32_t>(float(value)));
    }
    void Text(std::size_t offset, const char* text) {
        // The terminating zero is not copied. The two-character stamp therefore fills two bytes
        // and leaves the next two at zero.
        std::memcpy(bytes_.data() + offset, text, std::strlen(text));
    }
    const unsigned char* Data() const { return bytes_.data(); }

  private:
    void Bits(std::size_t offset, std::uint32_t value) {
        if constexpr (std::endian::native == std::endian::big) value = ByteSwap(value);
        std::memcpy(bytes_.data() + offset, &value, 4);
    }

    std::array<unsigned char, mrc::kHeaderBytes> bytes_;
};

LittleEndianHeader HeaderOf(const Image& image) {
    const Statistics s = StatisticsOf(image.pixels);
    LittleEndianHeader h;
    h.Int(mrc::kNx, image.width);
    h.Int(mrc::kNy, image.height);
    h.Int(mrc::kNz, image.frames);
    h.Int(mrc::kMode, 2);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // The cell is sampling times pixel size, so a reader dividing them gets the pixel size
        // back: 4096 x 1.06 is 4341.76. An unknown size of 0 gives a cell of 0, which MrcReader
        // reports as 0 again.
        const int sampling = axis == 0 ? image.width : axis == 1 ? image.height : 1;
        h.Int(mrc::kSampling + 4 * axis, sampling);
        h.Float(mrc::kCell + 4 * axis, sampling * image.pixelSizeA);
        h.Float(mrc::kAngles + 4 * axis, 90);
        h.Int(mrc::kAxes + 4 * axis, int(axis) + 1);
    }
    h.Float(mrc::kMin, s.min);
    h.Float(mrc::kMax, s.max);
    h.Float(mrc::kMean, s.mean);
    h.Int(mrc::kVersion, mrc::kVersion2014);
    h.Text(mrc::kMapWord, "MAP ");
    h.Text(mrc::kStamp, "\x44\x44");
    h.Float(mrc::kRms, s.rms);
    return h;
}

bool Write(AtomicFile& file, const Image& image) {
    const LittleEndianHeader header = HeaderOf(image);
    bool written = file.Append({reinterpret_cast<const char*>(header.Data()), mrc::kHeaderBytes});
    // Pixels pass through a buffer of 65536 words, 256 KiB, rather than a second copy of the
    // stack. For 100000 pixels the loop appends 65536 and then 34464, and it stops at the first
    // failed append.
    std::vector<std::uint32_t> chunk(1 << 16);
    for (std::size_t at = 0; written && at < image.pixels.size(); at += chunk.size()) {
        const std::size_t count = std::min(chunk.size(), image.pixels.size() - at);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t bits = std::bit_cast<std::uint32_t>(image.pixels[at + i]);
            if constexpr (std::endian::native == std::endian::big) bits = ByteSwap(bits);
            chunk[i] = bits;
        }
        written = file.Append({reinterpret_cast<const char*>(chunk.data()), 4 * count});
    }
    return written;
}

} // namespace

std::string WriteMrcFile(const std::string& path, const Image& image, AtomicFile::Sync sync) {
    // Checked before the AtomicFile exists, so a refused image touches nothing on disk.
    if (const std::string fault = ImageFault(image); !fault.empty()) return path + ": " + fault;
    AtomicFile file(path, sync);
    if (!file.Problem().empty()) return OutputFault(path, OutputStep::Create, file);
    if (!Write(file, image)) return OutputFault(path, OutputStep::Write, file);
    return file.Commit() ? "" : OutputFault(path, OutputStep::Commit, file);
}
