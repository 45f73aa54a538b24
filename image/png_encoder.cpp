/*
 * Builds a PNG in memory in two passes over the picture's rows. The first gathers the colours,
 * which settles whether pixels are stored as 4-bit indices, 8-bit indices or RGB triples; the
 * second makes one scanline at a time and feeds it to a single zlib stream. Both passes take a
 * short way through a row that equals its predecessor, and indexed rows are handled run by run, so
 * that a run costs one palette lookup. The second pass relies on the palette holding the colours
 * the first one met, in the same order.
 */
#include "image/png_encoder.h"

#include <cstring>
#include <optional>
#include <vector>
#include <zlib.h>

namespace {

constexpr int PaletteLimit = 256;
constexpr int SmallPalette = 16;

// Most significant byte first, as PNG stores its integers: 640 is 0x280 and becomes 00 00 02 80.
void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

// The length counts the data alone, while the CRC covers the type and the data; start therefore
// lies just behind the length.
void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutBigEndian(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    PutBigEndian(out, std::uint32_t(crc32(0, bytes, uInt(out.size() - start))));
}

// One zlib stream for the whole picture, its output gathered in a string. The final Add must pass
// last = true, or the stream lacks its end and Output() is incomplete.
class Deflater {
  public:
    // 15 window bits ask for the zlib header and checksum that PNG's image data need.
    Deflater() { deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE); }
    ~Deflater() { deflateEnd(&stream_); }
    // A copy would share zlib's internal state and release it a second time.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void Add(const std::uint8_t* bytes, std::size_t count, bool last) {
        stream_.next_in = const_cast<Bytef*>(bytes);
        stream_.avail_in = uInt(count);
        // A completely filled buffer means zlib may hold more output, so it is called again; space
        // left over means this input is used up.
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

// The colours of the picture in the order met, or nothing once there are more than a
// palette holds.
class Palette {
  public:
    // Takes a colour already masked to 24 bits and gives its index, adding it when new. A 257th
    // colour yields -1 and leaves the table as it was.
    int IndexOf(std::uint32_t colour) {
        // lastColour_ starts as 0, which is black: without the test of count_, a picture beginning
        // in black would get index 0 with no entry stored.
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
    int Count() const { return count_; }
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

// The end of the run of the colour of row[x]: most of a graph's row is one colour.
// Eight pixels are compared at once, without a branch among them, so that the compiler can
// do it in one vector step.
constexpr int Stride = 8;

// Returns the first position past the run, at least x + 1, so that callers' loops advance. With
// width 20 and a run over 0 to 12, pixels 1 to 8 match as a block, 9 to 16 do not, and single
// steps from 9 stop at 13.
int RunEnd(const std::uint32_t* row, int x, int width) {
    const std::uint32_t colour = row[x] & 0xFFFFFF;
    int end = x + 1;
    for (; end + Stride <= width; end += Stride) {
        std::uint32_t differ = 0;
        for (int i = 0; i < Stride; ++i)
            differ |= (row[end + i] ^ colour) & 0xFFFFFF;
        if (differ) break;
    }
    // Finds the exact end inside a block that differed, and handles the last pixels too few for a
    // block.
    while (end < width && (row[end] & 0xFFFFFF) == colour)
        ++end;
    return end;
}

bool SameRow(const std::uint32_t* a, const std::uint32_t* b, int width) {
    int x = 0;
    for (; x + Stride <= width; x += Stride) {
        std::uint32_t differ = 0;
        for (int i = 0; i < Stride; ++i)
            differ |= (a[x + i] ^ b[x + i]) & 0xFFFFFF;
        if (differ) return false;
    }
    for (; x < width; ++x)
        if ((a[x] ^ b[x]) & 0xFFFFFF) return false;
    return true;
}

// The palette of the whole picture, or nothing when it has more colours than one holds.
std::optional<Palette> PaletteOf(int width, int height, const RowAt& rowAt) {
    Palette palette;
    const std::uint32_t* previous = nullptr;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = rowAt(y);
        // previous stays at the last distinct row; the skipped rows have the same colours, so
        // comparing with it equals comparing with the row directly above.
        if (previous && SameRow(row, previous, width)) continue;
        for (int x = 0; x < width; x = RunEnd(row, x, width))
            if (palette.IndexOf(row[x] & 0xFFFFFF) < 0) return std::nullopt;
        previous = row;
    }
    return palette;
}

constexpr std::uint8_t FilterNone = 0;
constexpr std::uint8_t FilterUp = 2;

// The deflated scanlines: each its filter byte and the row's indices (`bits` of them a
// byte, the leftmost pixel high) or RGB triples (bits 24).
std::string Scanlines(int width, int height, const RowAt& rowAt, Palette* palette, int bits) {
    // Bits are rounded up to whole bytes, plus one for the filter: 5 pixels of 4 bits are 20 bits,
    // so 3 bytes and a line of 4.
    const std::size_t lineBytes = 1 + (std::size_t(width) * std::size_t(bits) + 7) / 8;
    std::vector<std::uint8_t> line(lineBytes);
    Deflater deflater;
    const std::uint32_t* previous = nullptr;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = rowAt(y);
        const bool last = y + 1 == height;
        // A decoder adds the row above to these zeros. The first row has no predecessor and so is
        // written in full.
        if (previous && SameRow(row, previous, width)) {
            line[0] = FilterUp;
            std::memset(line.data() + 1, 0, lineBytes - 1);
            deflater.Add(line.data(), lineBytes, last);
            continue;
        }
        previous = row;
        line[0] = FilterNone;
        std::uint8_t* out = line.data() + 1;
        if (bits == 24) {
            for (int x = 0; x < width; ++x) {
                *out++ = std::uint8_t(row[x] >> 16);
                *out++ = std::uint8_t(row[x] >> 8);
                *out++ = std::uint8_t(row[x]);
            }
        } else if (bits == 8) {
            for (int x = 0, end; x < width; x = end) {
                end = RunEnd(row, x, width);
                std::memset(out + x, palette->IndexOf(row[x] & 0xFFFFFF), std::size_t(end - x));
            }
        } else {
            // The line buffer is reused and the nibbles are or-ed in, so old bits must go first;
            // this also zeroes the spare nibble of an odd width.
            std::memset(out, 0, lineBytes - 1);
            for (int x = 0, end; x < width; x = end) {
                end = RunEnd(row, x, width);
                // Even pixels take the high nibble: index 5 puts 0x50 into byte 1 for pixel 2, and
                // 0x05 into it for pixel 3.
                const auto index = std::uint8_t(palette->IndexOf(row[x] & 0xFFFFFF));
                // Index 0 leaves the cleared nibbles as they are.
                for (int i = index == 0 ? end : x; i < end; ++i)
                    out[i / 2] |= std::uint8_t(index << (i % 2 ? 0 : 4));
            }
        }
        deflater.Add(line.data(), lineBytes, last);
    }
    // Without rows the loop passes no last line, yet the stream still has to be finished.
    if (height == 0) deflater.Add(nullptr, 0, true);
    return deflater.Output();
}

} // namespace

std::string EncodePng(int width, int height, const RowAt& rowAt) {
    std::optional<Palette> palette = PaletteOf(width, height, rowAt);
    // 16 colours give 4 bits, 17 give 8, and 257 leave no palette and give 24; Scanlines does not
    // touch the palette pointer in that last case.
    const int bits = !palette ? 24 : palette->Count() <= SmallPalette ? 4 : 8;
    const std::string data = Scanlines(width, height, rowAt, palette ? &*palette : nullptr, bits);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, std::uint32_t(width));
    PutBigEndian(header, std::uint32_t(height));
    header += char(bits == 24 ? 8 : bits); // bits per sample or index
    header += char(palette ? 3 : 2);       // colour type: palette or RGB
    header += std::string(3, '\0');        // deflate, adaptive filtering, no interlace
    PutChunk(png, "IHDR", header);
    // PNG requires the palette before the image data that index it.
    if (palette) PutChunk(png, "PLTE", palette->Entries());
    PutChunk(png, "IDAT", data);
    PutChunk(png, "IEND", "");
    return png;
}
