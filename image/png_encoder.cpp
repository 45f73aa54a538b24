#include "image/png_encoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>
#include <zlib.h>

namespace {

constexpr int PaletteLimit = 256;
constexpr int StripRows = 64;

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutBigEndian(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    PutBigEndian(out, std::uint32_t(crc32(0, bytes, uInt(out.size() - start))));
}

// Runs of one colour make up most of a graph, which run-length matching finds fastest.
class Deflater {
  public:
    Deflater() { deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE); }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void Add(const std::uint8_t* bytes, std::size_t count, bool last) {
        stream_.next_in = const_cast<Bytef*>(bytes);
        stream_.avail_in = uInt(count);
        do {
            Bytef buffer[1 << 16];
            stream_.next_out = buffer;
            stream_.avail_out = sizeof buffer;
            deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
            out_.append(reinterpret_cast<char*>(buffer), sizeof buffer - stream_.avail_out);
        } while (stream_.avail_out == 0);
    }
    const std::string& Output() const { return out_; }

  private:
    z_stream stream_{};
    std::string out_;
};

// The pixel as one word: blue, green, red in its low three bytes.
std::uint32_t Colour(const std::uint8_t* pixel) {
    std::uint32_t word;
    std::memcpy(&word, pixel, sizeof word);
    return word & 0x00FFFFFF;
}

// The palette of the colours met so far; -1 once there are more than it holds.
class Palette {
  public:
    int IndexOf(std::uint32_t colour) {
        if (count_ > 0 && colour == lastColour_) return lastIndex_;
        int index = 0;
        while (index < count_ && colours_[index] != colour)
            ++index;
        if (index == count_) {
            if (count_ == PaletteLimit) return -1;
            colours_[count_++] = colour;
        }
        lastColour_ = colour;
        lastIndex_ = index;
        return index;
    }
    std::string Entries() const {
        std::string entries;
        for (int i = 0; i < count_; ++i)
            entries += {char(colours_[i] >> 16), char(colours_[i] >> 8), char(colours_[i])};
        return entries;
    }

  private:
    std::uint32_t colours_[PaletteLimit]{};
    int count_ = 0;
    std::uint32_t lastColour_ = 0;
    int lastIndex_ = 0;
};

struct Encoded {
    std::string data;    // the deflated scanlines
    std::string palette; // empty for RGB
};

// A row like the one above it is written with the filter "up" as all zeros, which costs
// neither a colour lookup nor deflating; a graph has many such rows between its lines.
constexpr std::uint8_t FilterNone = 0;
constexpr std::uint8_t FilterUp = 2;

// Each scanline is its filter byte and the row's indices or RGB triples; empty when a
// palette is asked for and the colours do not fit one.
std::optional<Encoded> Scanlines(int width, int height, const RowReader& readRows, bool palette) {
    const std::size_t rowBytes = std::size_t(width) * 4;
    const std::size_t lineBytes = 1 + (palette ? 1 : 3) * std::size_t(width);
    const std::unique_ptr<std::uint8_t[]> strip(new std::uint8_t[rowBytes * StripRows]);
    std::vector<std::uint8_t> previous(rowBytes);
    std::vector<std::uint8_t> lines(lineBytes * StripRows);
    Palette colours;
    Deflater deflater;
    for (int first = 0; first < height; first += StripRows) {
        const int count = std::min(StripRows, height - first);
        readRows(first, count, strip.get());
        for (int row = 0; row < count; ++row) {
            std::uint8_t* out = lines.data() + lineBytes * row;
            const std::uint8_t* pixel = strip.get() + rowBytes * row;
            if (first + row > 0 && std::memcmp(pixel, previous.data(), rowBytes) == 0) {
                out[0] = FilterUp;
                std::memset(out + 1, 0, lineBytes - 1);
                continue;
            }
            std::memcpy(previous.data(), pixel, rowBytes);
            *out++ = FilterNone;
            if (!palette) {
                for (int x = 0; x < width; ++x, pixel += 4) {
                    *out++ = pixel[2];
                    *out++ = pixel[1];
                    *out++ = pixel[0];
                }
                continue;
            }
            for (int x = 0; x < width; ++x, pixel += 4) {
                const int index = colours.IndexOf(Colour(pixel));
                if (index < 0) return std::nullopt;
                *out++ = std::uint8_t(index);
            }
        }
        deflater.Add(lines.data(), lineBytes * count, first + count >= height);
    }
    return Encoded{deflater.Output(), palette ? colours.Entries() : std::string()};
}

} // namespace

std::string EncodePng(int width, int height, const RowReader& readRows) {
    std::optional<Encoded> encoded = Scanlines(width, height, readRows, true);
    if (!encoded) encoded = Scanlines(width, height, readRows, false);
    const bool palette = !encoded->palette.empty();

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, std::uint32_t(width));
    PutBigEndian(header, std::uint32_t(height));
    header += char(8);               // bits per sample or index
    header += char(palette ? 3 : 2); // colour type
    header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
    PutChunk(png, "IHDR", header);
    if (palette) PutChunk(png, "PLTE", encoded->palette);
    PutChunk(png, "IDAT", encoded->data);
    PutChunk(png, "IEND", "");
    return png;
}
