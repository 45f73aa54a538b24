// TIFF files written in the test straight through libtiff's own calls, apart from the
// program's writer: any sample type, compression, predictor, strips or tiles, byte order.
#pragma once

#include <tiffio.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Describes a TIFF as plain data and writes it on request. Write builds one page at a time: it
// sets the tags, fills a float buffer from Value, has Store turn that into the file's sample type,
// and hands the bytes to libtiff as tiles or scanlines. Value depends on nothing but its
// arguments, so a test can work out the expected pixels without keeping what was written. Set the
// fields before calling Write, and keep bits and format in agreement: floating point needs 32
// bits.
struct TiffPlan {
    std::uint32_t width = 37, height = 21;
    int pages = 2;
    std::uint16_t bits = 16, format = SAMPLEFORMAT_UINT;
    std::uint16_t compression = COMPRESSION_NONE, predictor = PREDICTOR_NONE;
    bool tiled = false;
    bool bigEndian = false;
    std::uint16_t samplesPerPixel = 1;
    std::uint32_t secondPageWidth = 0; // 0: as the first
    float xResolution = 0;             // 0: no resolution tags
    std::uint16_t resolutionUnit = RESUNIT_NONE;

    // The value of pixel i of page k, representable in every sample type.
    static float Value(int k, std::size_t i) { return float((i * 37 + std::size_t(k) * 11) % 120); }

    // Samples are laid down in the host's byte order, and libtiff swaps them when the file's order
    // differs. Signed types share the unsigned branches because Value stays within 0 to 119, where
    // both have the same bits.
    void Store(const float* values, std::size_t count, std::vector<unsigned char>& to) const {
        to.resize(count * (bits / 8u));
        for (std::size_t i = 0; i < count; ++i) {
            unsigned char* at = to.data() + i * (bits / 8u);
            if (format == SAMPLEFORMAT_IEEEFP)
                std::memcpy(at, &values[i], 4);
            else if (bits == 8)
                *at = static_cast<unsigned char>(values[i]);
            else if (bits == 16) {
                const std::uint16_t v = std::uint16_t(values[i]);
                std::memcpy(at, &v, 2);
            } else {
                const std::uint32_t v = std::uint32_t(values[i]);
                std::memcpy(at, &v, 4);
            }
        }
    }

    // False when libtiff refuses the plan (a codec it was built without).
    bool Write(const std::string& path) const {
        TIFF* tiff = TIFFOpen(path.c_str(), bigEndian ? "wb" : "wl");
        if (tiff == nullptr) return false;
        bool written = true;
        for (int k = 0; k < pages && written; ++k) {
            // Only page index 1 can differ in width; a third page would be as wide as the first
            // again.
            const std::uint32_t w = k == 1 && secondPageWidth ? secondPageWidth : width;
            TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, w);
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samplesPerPixel);
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
            TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, format);
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                         samplesPerPixel == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
            TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
            // Compression must precede the predictor, because libtiff knows the predictor tag only
            // once a codec that defines it has been chosen.
            written = TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression) != 0;
            if (predictor != PREDICTOR_NONE) TIFFSetField(tiff, TIFFTAG_PREDICTOR, predictor);
            if (xResolution > 0) {
                TIFFSetField(tiff, TIFFTAG_XRESOLUTION, xResolution);
                TIFFSetField(tiff, TIFFTAG_YRESOLUTION, xResolution);
                TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, resolutionUnit);
            }
            const std::size_t samples = std::size_t(samplesPerPixel);
            // The index runs over samples, not pixels, so with three samples a pixel the
            // neighbouring channels get different values.
            std::vector<float> values(std::size_t(w) * height * samples);
            for (std::size_t i = 0; i < values.size(); ++i)
                values[i] = Value(k, i);
            std::vector<unsigned char> bytes;
            Store(values.data(), values.size(), bytes);
            const std::size_t pixelBytes = samples * (bits / 8u);
            if (tiled) {
                const std::uint32_t t = 16;
                TIFFSetField(tiff, TIFFTAG_TILEWIDTH, t);
                TIFFSetField(tiff, TIFFTAG_TILELENGTH, t);
                std::vector<unsigned char> tile(t * t * pixelBytes);
                // For 37 x 21 pixels the tiles start at x 0, 16, 32 and y 0, 16, which makes six.
                // The last column holds 5 columns of picture and the lower row 5 rows.
                for (std::uint32_t y = 0; y < height; y += t)
                    for (std::uint32_t x = 0; x < w; x += t) {
                        // Clears what the previous tile left, so the part beyond the picture's
                        // edge is zero.
                        std::fill(tile.begin(), tile.end(), 0);
                        for (std::uint32_t r = 0; r < t && y + r < height; ++r)
                            for (std::uint32_t c = 0; c < t && x + c < w; ++c)
                                std::memcpy(&tile[(r * t + c) * pixelBytes],
                                            &bytes[((y + r) * w + x + c) * pixelBytes], pixelBytes);
                        written = written && TIFFWriteTile(tiff, tile.data(), x, y, 0, 0) >= 0;
                    }
            } else {
                // 21 rows make five strips of four rows and a last one of a single row, so a short
                // strip is covered too.
                TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 4);
                for (std::uint32_t row = 0; row < height; ++row)
                    written =
                        written && TIFFWriteScanline(tiff, &bytes[row * w * pixelBytes], row) >= 0;
            }
            // Finishes this page's directory and starts an empty one, which is why the tags are
            // set again on each round.
            written = written && TIFFWriteDirectory(tiff);
        }
        TIFFClose(tiff);
        return written;
    }
};
