/*
 * Writes an image as a TIFF through libtiff, one directory per frame. The image is checked before
 * the file is created, then each frame's tags, strips and directory go out in turn through a
 * duplicate descriptor of an AtomicFile. Only when every page, and a last flush, has succeeded is
 * the file committed; a failure on the way comes back as one line that starts with the path.
 */
#include "image/tiff_writer.h"

#include <tiffio.h>
#include <unistd.h>

#include <vector>

#include "image/file_output.h"
#include "image/sample_range.h"
#include "image/tiff_messages.h"

namespace {

// Classic TIFF's offsets are 32 bits; room is left for the pages' directories.
constexpr std::uint64_t kClassicLimit = (std::uint64_t(1) << 32) - (std::uint64_t(1) << 24);

bool WritePage(TIFF* tiff, const Image& image, int k, TiffSamples samples) {
    const bool floats = samples == TiffSamples::Float32;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(image.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(image.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, floats ? 32 : 16);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, floats ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    if (image.frames > 1) {
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, k, image.frames);
    }
    if (image.pixelSizeA > 0) {
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
        // The division gives pixels per centimetre: a pixelSizeA of 2 is stored as 5e7. With a
        // size of zero or less none of the three resolution tags is set.
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(1e8 / image.pixelSizeA));
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(1e8 / image.pixelSizeA));
    }
    // libtiff works out the strip size from the length of a row, so width, samples per pixel and
    // bit depth must be set before this.
    const std::uint32_t rowsPerStrip = TIFFDefaultStripSize(tiff, 0);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);

    const std::size_t count = image.FrameSize();
    // Declared outside the branch because data may point into it until the last strip is written.
    std::vector<std::uint16_t> words;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(image.Frame(k));
    if (!floats) {
        words = RoundedWords(image.Frame(k), count);
        data = reinterpret_cast<const unsigned char*>(words.data());
    }
    const std::size_t rowBytes = std::size_t(image.width) * (floats ? 4 : 2);
    for (std::uint32_t row = 0, strip = 0; row < std::uint32_t(image.height);
         row += rowsPerStrip, ++strip) {
        // The last strip holds what is left: 10 rows at 4 per strip go out as 4, 4 and 2.
        const std::uint32_t rows = std::min(rowsPerStrip, std::uint32_t(image.height) - row);
        const tmsize_t size = tmsize_t(rows * rowBytes);
        // libtiff's signature takes the buffer as writable; it does not write to it.
        if (TIFFWriteEncodedStrip(tiff, strip, const_cast<unsigned char*>(data + row * rowBytes),
                                  size) != size)
            return false;
    }
    // Ends this page and starts an empty one, which is why every call sets all the tags afresh.
    return TIFFWriteDirectory(tiff) != 0;
}

// libtiff writes and seeks in the file itself, through a duplicate of its descriptor, which
// closing the TIFF closes.
std::string Write(const std::string& path, const Image& image, TiffSamples samples,
                  AtomicFile::Sync sync) {
    AtomicFile file(path, sync);
    const int descriptor = file.Descriptor();
    if (descriptor < 0) return OutputFault(path, OutputStep::Create, file);
    // Only pixel bytes are counted. Float frames of 4096 x 4096 take 2^26 bytes each, so 63 of
    // them stay classic and 64 reach 2^32, past the limit, and open with "w8".
    const std::uint64_t bytes = image.pixels.size() * (samples == TiffSamples::Float32 ? 4 : 2);
    TiffMessages messages(tmsize_t(1) << 30, path);
    const int copy = dup(descriptor);
    TIFF* tiff = copy < 0 ? nullptr
                          : TIFFFdOpenExt(copy, path.c_str(), bytes > kClassicLimit ? "w8" : "w",
                                          messages.Options());
    if (tiff == nullptr) {
        if (copy >= 0) close(copy); // a TIFF that did not open leaves its descriptor open
        return path + ": cannot write it: " + messages.FirstError("libtiff cannot open it");
    }
    bool written = true;
    for (int k = 0; written && k < image.frames; ++k)
        written = WritePage(tiff, image, k, samples);
    // TIFFClose returns nothing, so a late write error can be seen only here. The flush stands
    // first in the expression so that it also runs after a failed page.
    written = TIFFFlush(tiff) != 0 && written;
    TIFFClose(tiff);
    if (!written) return path + ": cannot write it: " + messages.FirstError("libtiff failed");
    return file.Commit() ? "" : OutputFault(path, OutputStep::Commit, file);
}

} // namespace

std::string WriteTiffFile(const std::string& path, const Image& image, TiffSamples samples,
                          AtomicFile::Sync sync) {
    std::string fault = ImageFault(image);
    // The range matters only for 16-bit output, and it is tested only on an image that passed the
    // first check.
    if (fault.empty() && samples == TiffSamples::UInt16) fault = PixelOutsideRange(image, 65535);
    if (!fault.empty()) return path + ": " + fault;
    return Write(path, image, samples, sync);
}
