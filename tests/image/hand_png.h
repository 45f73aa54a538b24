// PNG files laid out chunk by chunk in the test with zlib, apart from libpng: any colour
// type and bit depth, rows unfiltered, optionally in Adam7's seven passes.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

// Turns the samples into a complete PNG: signature, IHDR, a palette for colour type 3, one IDAT
// and IEND. Bytes packs the rows through Row, in order or pass by pass, deflates them together and
// wraps each part with Chunk, which adds length and checksum. The caller must supply width x
// height x Channels() samples, each within the bit depth, since nothing here checks them.
struct HandPng {
    std::uint32_t width = 3, height = 2;
    int bits = 8;
    int colourType = 0; // 0 grey, 2 RGB, 3 palette, 4 grey and alpha
    bool interlaced = false;
    std::vector<unsigned> samples; // row after row, channel after channel
    std::vector<unsigned char> palette;

    // A palette picture has one channel, the index of its colour.
    int Channels() const { return colourType == 2 ? 3 : colourType == 4 ? 2 : 1; }

    std::vector<unsigned char> Bytes() const {
        std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        std::vector<unsigned char> header;
        Put32(header, width);
        Put32(header, height);
        header.push_back(static_cast<unsigned char>(bits));
        header.push_back(static_cast<unsigned char>(colourType));
        header.push_back(0);
        header.push_back(0);
        header.push_back(interlaced ? 1 : 0);
        Chunk(file, "IHDR", header);
        // The palette must stand before the image data.
        if (colourType == 3) Chunk(file, "PLTE", palette);
        std::vector<unsigned char> rows;
        if (interlaced) {
            // Each pass is its first column, first row, column step and row step. A pass that
            // starts outside the picture adds nothing, not even filter bytes: in a 3 x 2 picture
            // passes 2, 3 and 5 drop out.
            const unsigned passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
            for (const auto& [x0, y0, dx, dy] : passes)
                if (x0 < width && y0 < height)
                    for (unsigned y = y0; y < height; y += dy)
                        Row(rows, y, x0, dx);
        } else {
            for (unsigned y = 0; y < height; ++y)
                Row(rows, y, 0, 1);
        }
        // compressBound gives the largest size the output can take; compress then sets size to the
        // bytes used, and the buffer is cut to that.
        uLongf size = compressBound(uLong(rows.size()));
        std::vector<unsigned char> deflated(size);
        compress(deflated.data(), &size, rows.data(), uLong(rows.size()));
        deflated.resize(size);
        Chunk(file, "IDAT", deflated);
        Chunk(file, "IEND", {});
        return file;
    }

    // One row's pixels from x0 in steps of dx, packed at the bit depth, after filter type 0.
    void Row(std::vector<unsigned char>& rows, unsigned y, unsigned x0, unsigned dx) const {
        rows.push_back(0);
        unsigned bitsUsed = 0, pending = 0;
        for (unsigned x = x0; x < width; x += dx) {
            for (int c = 0; c < Channels(); ++c) {
                const unsigned value =
                    samples[(y * width + x) * unsigned(Channels()) + unsigned(c)];
                // 16-bit samples go out high byte first and bypass the bit packing.
                if (bits == 16) {
                    rows.push_back(static_cast<unsigned char>(value >> 8));
                    rows.push_back(static_cast<unsigned char>(value));
                    continue;
                }
                // Earlier pixels take the higher bits. Depths of 1, 2, 4 and 8 fill a byte
                // exactly, so the test for 8 cannot be stepped over.
                pending = (pending << bits) | value;
                bitsUsed += unsigned(bits);
                if (bitsUsed == 8) {
                    rows.push_back(static_cast<unsigned char>(pending));
                    pending = bitsUsed = 0;
                }
            }
        }
        // Each row ends on a whole byte, padded with zeros at the low end: 2-bit samples 1, 2, 3
        // make 011011, stored as 01101100.
        if (bitsUsed > 0) rows.push_back(static_cast<unsigned char>(pending << (8 - bitsUsed)));
    }

    static void Put32(std::vector<unsigned char>& to, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            to.push_back(static_cast<unsigned char>(value >> shift));
    }

    static void Chunk(std::vector<unsigned char>& file, const char* type,
                      const std::vector<unsigned char>& data) {
        // The length counts the data alone, while the checksum also covers the four letters of the
        // type, hence start is taken before they are added.
        Put32(file, std::uint32_t(data.size()));
        const std::size_t start = file.size();
        file.insert(file.end(), type, type + 4);
        file.insert(file.end(), data.begin(), data.end());
        Put32(file, std::uint32_t(crc32(0, file.data() + start, uInt(file.size() - start))));
    }
};
