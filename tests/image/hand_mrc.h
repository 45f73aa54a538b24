// An MRC file laid out byte by byte in the test, apart from the program's writer: the
// 1024-byte header at the offsets the format defines, an extended header of junk, then the
// samples, each stored in the file's byte order.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

struct HandMrc {
    int nx = 3, ny = 2, nz = 2;
    int mode = 2;
    int sampleBytes = 4;
    bool bigEndian = false;
    unsigned char stamp[2] = {0x44, 0x44};
    int mx = 3;
    float cellX = 3.18f;
    int extendedBytes = 131;
    std::uint32_t imodStamp = 0, imodFlags = 0; // at bytes 152 and 156
    std::vector<std::uint32_t> samples;         // the bits of each sample, sampleBytes wide

    std::vector<unsigned char> Bytes() const {
        std::vector<unsigned char> file(1024 + std::size_t(extendedBytes), 0);
        Put(file, 0, 4, std::uint32_t(nx));
        Put(file, 4, 4, std::uint32_t(ny));
        Put(file, 8, 4, std::uint32_t(nz));
        Put(file, 12, 4, std::uint32_t(mode));
        Put(file, 28, 4, std::uint32_t(mx));
        std::uint32_t cell;
        std::memcpy(&cell, &cellX, 4);
        Put(file, 40, 4, cell);
        Put(file, 92, 4, std::uint32_t(extendedBytes));
        Put(file, 152, 4, imodStamp);
        Put(file, 156, 4, imodFlags);
        std::memcpy(&file[208], "MAP ", 4);
        file[212] = stamp[0];
        file[213] = stamp[1];
        for (std::size_t i = 1024; i < file.size(); ++i)
            file[i] = 0xa5;
        for (std::uint32_t sample : samples) {
            file.resize(file.size() + std::size_t(sampleBytes));
            Put(file, file.size() - std::size_t(sampleBytes), sampleBytes, sample);
        }
        return file;
    }

    void Put(std::vector<unsigned char>& file, std::size_t at, int width,
             std::uint32_t value) const {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (bigEndian ? width - 1 - i : i);
            file[at + std::size_t(i)] = static_cast<unsigned char>(value >> shift);
        }
    }
};
