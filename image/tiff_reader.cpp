/*
 * Reads a greyscale TIFF, possibly of many pages, as a stack of float frames, with libtiff
 * fetching its bytes from a ByteSource through callbacks. Opening walks through the pages,
 * checking that each has a readable sample type, the first page's size and enough data behind it,
 * then returns to page 1 for the pixel size. Reading a frame enters its page again, decodes strips
 * or tiles, widens integers to floats and refuses non-finite values. Page entry sets the current
 * sample type, on which the decoding steps rely, so it has to come first. The current directory,
 * cursor and messages are shared state of one reader.
 */
#include "image/tiff_reader.h"

#include <tiffio.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "image/memory_limit.h"
#include "image/tiff_messages.h"

namespace {

// How far a compressed page may expand: beyond any codec's ratio on a real micrograph, far
// below what a few hostile bytes claiming a gigapixel page would need.
constexpr std::uint64_t kMaxExpansion = 4096;

struct SampleType {
    std::uint16_t bits;
    std::uint16_t format; // SAMPLEFORMAT_*
    const char* name;
};

// EnterPage accepts exactly these types. A new integer type also needs its own case in Convert,
// which tells apart signed from unsigned and 8 bits from the rest.
constexpr SampleType kSampleTypes[] = {
    {8, SAMPLEFORMAT_UINT, "uint8"},      {16, SAMPLEFORMAT_UINT, "uint16"},
    {8, SAMPLEFORMAT_INT, "int8"},        {16, SAMPLEFORMAT_INT, "int16"},
    {32, SAMPLEFORMAT_IEEEFP, "float32"},
};

// memcpy, because the raw bytes carry no promise of alignment for Stored.
template <class Stored> void Widen(const unsigned char* bytes, std::size_t count, float* out) {
    for (std::size_t i = 0; i < count; ++i) {
        Stored value;
        std::memcpy(&value, bytes + i * sizeof(Stored), sizeof(Stored));
        out[i] = float(value);
    }
}

// The integer samples as floats (float samples are read into the frame as they are).
void Convert(const SampleType& type, const unsigned char* bytes, std::size_t count, float* out) {
    // The sign matters for the upper half of the range: the byte 0xFF is -1 as int8 and 255 as
    // uint8.
    if (type.format == SAMPLEFORMAT_INT)
        return type.bits == 8 ? Widen<std::int8_t>(bytes, count, out)
                              : Widen<std::int16_t>(bytes, count, out);
    return type.bits == 8 ? Widen<std::uint8_t>(bytes, count, out)
                          : Widen<std::uint16_t>(bytes, count, out);
}

// libtiff's view of the source: a position, short reads at the end, never a byte past it.
struct Cursor {
    // Borrowed: the reader's base class owns the source.
    ByteSource* source;
    std::uint64_t position = 0;
};

// With 100 bytes and the position at 90, a request for 30 gives 10; at or past the end it gives 0.
// A failed read gives -1 and leaves the position alone.
tmsize_t ReadBytes(thandle_t handle, void* to, tmsize_t size) {
    auto* cursor = static_cast<Cursor*>(handle);
    const std::uint64_t length = cursor->source->Size();
    if (size <= 0 || cursor->position >= length) return 0;
    const std::size_t count =
        std::size_t(std::min<std::uint64_t>(std::uint64_t(size), length - cursor->position));
    if (!cursor->source->Read(cursor->position, count, to)) return -1;
    cursor->position += count;
    return tmsize_t(count);
}

// The file is opened for reading, but libtiff still wants a write callback.
tmsize_t RefuseWrite(thandle_t, void*, tmsize_t) {
    return -1;
}

// The offset is unsigned, so a step back arrives as a huge number and the sum wraps to the right
// place: 100 plus 2^64 - 10 is 90. A position past the end is accepted, and ReadBytes then returns
// 0.
toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    auto* cursor = static_cast<Cursor*>(handle);
    const std::uint64_t base = whence == SEEK_CUR   ? cursor->position
                               : whence == SEEK_END ? cursor->source->Size()
                                                    : 0;
    cursor->position = base + offset;
    return cursor->position;
}

// Nothing to close here, as the source belongs to the reader.
int Close(thandle_t) {
    return 0;
}

toff_t SizeOf(thandle_t handle) {
    return static_cast<Cursor*>(handle)->source->Size();
}

// 0 says that no mapping exists, which leaves libtiff with ReadBytes.
int NoMap(thandle_t, void**, toff_t*) {
    return 0;
}
void NoUnmap(thandle_t, void*, toff_t) {}

class TiffReader final : public ImageReader {
  public:
    // Uses source_, as source has been moved from by then. One libtiff allocation may take twice
    // the file's length, but at least 16 MiB is allowed, so that small files that expand can still
    // be read.
    TiffReader(std::string name, std::unique_ptr<ByteSource> source)
        : ImageReader(std::move(name), std::move(source)), cursor_{source_.get()},
          messages_(tmsize_t(std::max<std::uint64_t>(std::uint64_t(16) << 20, 2 * source_->Size())),
                    name_) {}
    // The body runs before the members and the base are destroyed, so the cursor, messages and
    // source still exist while libtiff closes.
    ~TiffReader() override {
        if (tiff_ != nullptr) TIFFClose(tiff_);
    }
    // libtiff holds the addresses of cursor_ and messages_, which a copy would not carry over.
    TiffReader(const TiffReader&) = delete;
    TiffReader& operator=(const TiffReader&) = delete;

    // Checks every page against the first and against the data the file holds for it.
    bool Open() {
        // In the mode, r is for reading and m turns memory mapping off.
        tiff_ = TIFFClientOpenExt(name_.c_str(), "rm", &cursor_, ReadBytes, RefuseWrite, Seek,
                                  Close, SizeOf, NoMap, NoUnmap, messages_.Options());
        if (tiff_ == nullptr)
            return Refuse("damaged TIFF file: " + messages_.FirstError("libtiff cannot open it"));
        const tdir_t pages = TIFFNumberOfDirectories(tiff_);
        if (pages < 1 || pages > tdir_t(INT_MAX)) return Refuse("holds no TIFF page");
        // Page 0 has to come first: it sets the width and height that the later pages are compared
        // with.
        for (tdir_t page = 0; page < pages; ++page)
            if (!EnterPage(int(page))) return false;
        // Pages may share their data: together too they must be what the file can hold.
        const std::uint64_t allPages =
            std::uint64_t(pages) * std::uint64_t(width_) * std::uint64_t(height_) * SampleBytes();
        // 100 pages of 4096 x 4096 uint8 pixels are 1,677,721,600 bytes, so the file must have at
        // least 409,600.
        if (allPages / kMaxExpansion > source_->Size())
            return Refuse("its " + std::to_string(pages) + " pages of " + std::to_string(width_) +
                          " x " + std::to_string(height_) +
                          " pixels cannot come out of a file of " +
                          std::to_string(source_->Size()) + " bytes");
        frames_ = int(pages);
        // The loop ended on the last page, while PixelSize reads the tags of the current one.
        if (!EnterPage(0)) return false;
        pixelSizeA_ = PixelSize();
        // A frame is handed out as floats, so it takes 4 bytes a pixel whatever the stored type.
        const std::uint64_t frameBytes = std::uint64_t(width_) * std::uint64_t(height_) * 4;
        if (const std::string beyond = BeyondMemory(frameBytes); !beyond.empty())
            return Refuse("a page of " + std::to_string(width_) + " x " + std::to_string(height_) +
                          " pixels " + beyond);
        return true;
    }

    bool ReadFrame(int k, float* frame) override {
        if (k < 0 || k >= frames_)
            return Refuse("has no frame " + std::to_string(k + 1) + " of " +
                          std::to_string(frames_));
        // Besides moving to the page this sets type_, which may differ from page to page, since
        // only the sizes are compared.
        if (!EnterPage(k)) return false;
        const std::size_t count = std::size_t(width_) * std::size_t(height_);
        // libtiff hands over samples in this machine's order: floats go straight to the frame.
        const bool floats = type_->format == SAMPLEFORMAT_IEEEFP;
        // raw_ is a member so that its memory is reused for the following frames.
        if (!floats) raw_.resize(count * SampleBytes());
        unsigned char* samples = floats ? reinterpret_cast<unsigned char*>(frame) : raw_.data();
        // Drops messages left from entering the page, so that the refusal below names an error of
        // the pixel data.
        messages_.Clear();
        if (!(TIFFIsTiled(tiff_) ? ReadTiles(samples) : ReadStrips(samples)))
            return Refuse("page " + std::to_string(k + 1) +
                          " is damaged: " + messages_.FirstError("its data end early"));
        if (!floats) Convert(*type_, samples, count, frame);
        // Runs after the frame has been filled, so a refused frame may already hold data. Index 10
        // at width 4 is reported as x 2, y 2.
        for (std::size_t i = 0; i < count; ++i)
            if (!std::isfinite(frame[i]))
                return Refuse("page " + std::to_string(k + 1) + " holds a non-finite pixel at x " +
                              std::to_string(i % std::size_t(width_)) + ", y " +
                              std::to_string(i / std::size_t(width_)));
        return true;
    }

  private:
    std::size_t SampleBytes() const { return type_->bits / 8u; }

    // The next page follows the chain of directories from the current one; any other is
    // found from the first, so that a stack read in order costs one directory a page.
    bool GoToPage(tdir_t k) {
        // After page 4, page 5 takes one directory read; page 2 goes through TIFFSetDirectory.
        const tdir_t current = TIFFCurrentDirectory(tiff_);
        if (current == k) return true;
        if (current + 1 == k) return TIFFReadDirectory(tiff_) == 1;
        return TIFFSetDirectory(tiff_, k) == 1;
    }

    // Makes page k the current one and checks that it is a frame like the first.
    bool EnterPage(int k) {
        const std::string page = "page " + std::to_string(k + 1);
        messages_.Clear();
        if (!GoToPage(tdir_t(k)))
            return Refuse(page + " is damaged: " + messages_.FirstError("it cannot be read"));
        // Zero stands for a missing tag, which the size check further down refuses.
        std::uint32_t width = 0, height = 0;
        std::uint16_t samples = 1, bits = 1, format = SAMPLEFORMAT_UINT, photometric = 0,
                      compression = COMPRESSION_NONE;
        TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &height);
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_SAMPLEFORMAT, &format);
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_COMPRESSION, &compression);
        // A page that does not state its photometric counts as grey.
        const bool grey = TIFFGetField(tiff_, TIFFTAG_PHOTOMETRIC, &photometric) == 0 ||
                          photometric == PHOTOMETRIC_MINISBLACK ||
                          photometric == PHOTOMETRIC_MINISWHITE;
        if (samples != 1 || !grey)
            return Refuse(page + " is a colour image; only greyscale pages are read");
        // Cleared first, so that a page without a match does not keep the type of the page before.
        type_ = nullptr;
        for (const SampleType& type : kSampleTypes)
            if (type.bits == bits && type.format == format) type_ = &type;
        if (type_ == nullptr)
            return Refuse(page + " holds " + std::to_string(bits) + "-bit samples of format " +
                          std::to_string(format) +
                          "; this reader takes 8- and 16-bit integers and 32-bit floats");
        // The sizes are kept as int, and a zero would break the divisions and loops that use them.
        if (width < 1 || height < 1 || width > INT_MAX || height > INT_MAX)
            return Refuse(page + " states an impossible size of " + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels");
        // Page 1 is the reference and is not compared, though it is entered again whenever frame 0
        // is read.
        if (k > 0 && (int(width) != width_ || int(height) != height_))
            return Refuse(page + " is " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels, page 1 " + std::to_string(width_) + " x " +
                          std::to_string(height_));
        width_ = int(width);
        height_ = int(height);
        return Justified(page, compression);
    }

    // Whether the page's data in the file can hold its pixels: all of them uncompressed, or
    // within the expansion a codec could reach.
    bool Justified(const std::string& page, std::uint16_t compression) {
        // 1000 x 1000 uint16 pixels need 2,000,000 bytes: uncompressed that many must be stored,
        // compressed 489 are enough, as 489 * 4096 is 2,002,944.
        const std::uint64_t needed =
            std::uint64_t(width_) * std::uint64_t(height_) * (type_->bits / 8u);
        const std::uint32_t pieces =
            TIFFIsTiled(tiff_) ? TIFFNumberOfTiles(tiff_) : TIFFNumberOfStrips(tiff_);
        std::uint64_t stored = 0;
        // Stops as soon as the pieces seen suffice, which spares walking a long list. A piece
        // counts for no more than the whole file, whatever length it states.
        for (std::uint32_t piece = 0; piece < pieces && stored < needed; ++piece) {
            int failed = 0;
            stored +=
                std::min(TIFFGetStrileByteCountWithErr(tiff_, piece, &failed), source_->Size());
            if (failed) return Refuse(page + " is damaged: its data's sizes cannot be read");
        }
        const std::uint64_t reach =
            compression == COMPRESSION_NONE ? stored : stored * kMaxExpansion;
        if (reach >= needed) return true;
        return Refuse("truncated: " + page + " of " + std::to_string(width_) + " x " +
                      std::to_string(height_) + " " + type_->name + " pixels has " +
                      std::to_string(stored) + " bytes of data");
    }

    // Decodes straight into the samples: strips span the full width and follow one another, so no
    // buffer between is needed.
    bool ReadStrips(unsigned char* samples) {
        std::uint32_t rowsPerStrip = 0;
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        // A missing tag reads as the largest 32-bit number, meaning one strip for the page. The
        // lower bound keeps the loop moving when the tag says 0.
        rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, std::uint32_t(height_));
        const std::size_t rowBytes = std::size_t(width_) * (type_->bits / 8u);
        for (std::uint32_t row = 0; row < std::uint32_t(height_); row += rowsPerStrip) {
            // The last strip may be shorter: 10 rows at 4 a strip are read as 4, 4 and 2.
            const std::uint32_t rows = std::min(rowsPerStrip, std::uint32_t(height_) - row);
            const tmsize_t size = tmsize_t(rows * rowBytes);
            // Fewer bytes than asked for count as damage, so that no row is left unfilled.
            if (TIFFReadEncodedStrip(tiff_, TIFFComputeStrip(tiff_, row, 0),
                                     samples + row * rowBytes, size) != size)
                return false;
        }
        return true;
    }

    // Decodes each tile into a buffer of its own, then copies the part that lies on the page, as a
    // tile's rows are not adjacent in the frame.
    bool ReadTiles(unsigned char* samples) {
        std::uint32_t tileWidth = 0, tileHeight = 0;
        TIFFGetField(tiff_, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tiff_, TIFFTAG_TILELENGTH, &tileHeight);
        const tmsize_t tileSize = TIFFTileSize(tiff_);
        const std::size_t sampleBytes = type_->bits / 8u;
        // Tiles may overhang the page, but not by more than the page itself could justify.
        const std::uint64_t tileArea = std::uint64_t(tileWidth) * tileHeight;
        const std::uint64_t pageArea = std::uint64_t(width_) * std::uint64_t(height_);
        // A 100 x 100 page may have tiles of up to 65,536 pixels, such as 256 x 256, because four
        // times its area is less. The last test makes sure the buffer covers the tile's whole
        // area, which the row copies below assume.
        if (tileWidth < 1 || tileHeight < 1 ||
            tileArea > std::max<std::uint64_t>(4 * pageArea, 1 << 16) || tileSize <= 0 ||
            std::uint64_t(tileSize) < tileArea * sampleBytes)
            return false;
        std::vector<unsigned char> tile(static_cast<std::size_t>(tileSize));
        for (std::uint32_t y = 0; y < std::uint32_t(height_); y += tileHeight) {
            for (std::uint32_t x = 0; x < std::uint32_t(width_); x += tileWidth) {
                if (TIFFReadEncodedTile(tiff_, TIFFComputeTile(tiff_, x, y, 0, 0), tile.data(),
                                        tileSize) < 0)
                    return false;
                // Cuts off the overhang: at width 600 with tiles of 256, the tile at x 512 gives
                // 88 columns.
                const std::uint32_t columns = std::min(tileWidth, std::uint32_t(width_) - x);
                const std::uint32_t rows = std::min(tileHeight, std::uint32_t(height_) - y);
                // The source advances by the tile's width and the target by the page's, so rows
                // are copied one at a time.
                for (std::uint32_t r = 0; r < rows; ++r)
                    std::memcpy(samples + ((y + r) * std::size_t(width_) + x) * sampleBytes,
                                tile.data() + r * std::size_t(tileWidth) * sampleBytes,
                                columns * sampleBytes);
            }
        }
        return true;
    }

    // Angstroms per pixel from the horizontal resolution, or 0 when unknown. 1e8 pixels per
    // centimetre give 1.
    double PixelSize() const {
        float resolution = 0;
        std::uint16_t unit = RESUNIT_INCH;
        if (!TIFFGetField(tiff_, TIFFTAG_XRESOLUTION, &resolution)) return 0;
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_RESOLUTIONUNIT, &unit);
        // An unknown or absent unit makes this 0, and the size then falls below the accepted range
        // and is returned as 0.
        const double angstromPerUnit = unit == RESUNIT_CENTIMETER ? 1e8
                                       : unit == RESUNIT_INCH     ? 2.54e8
                                                                  : 0;
        // Written as a negation so that NaN is caught as well.
        if (!(resolution > 0) || !std::isfinite(resolution)) return 0;
        const double size = angstromPerUnit / resolution;
        // Drops resolutions meant for print or screen: 72 per inch would be about 3.5 million
        // angstroms a pixel.
        return size >= 0.01 && size <= 10000 ? size : 0;
    }

    Cursor cursor_;
    TiffMessages messages_;
    TIFF* tiff_ = nullptr;
    // The current page's type, pointing into kSampleTypes; null until a page has been entered, so
    // SampleBytes() must not be called before.
    const SampleType* type_ = nullptr;
    std::vector<unsigned char> raw_;
};

} // namespace

// A refused file gives a null reader and the reason, an accepted one the reader and an empty text.
OpenedImage OpenTiff(std::unique_ptr<ByteSource> source, const std::string& name) {
    auto reader = std::make_unique<TiffReader>(name, std::move(source));
    if (!reader->Open()) return {nullptr, reader->Error()};
    return {std::move(reader), ""};
}
