// Damaged and hostile files: each refused with one line that names the file and what is
// wrong, nothing allocated for a size the file cannot hold.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <functional>

#include "image/image_reader.h"
#include "tests/image/hand_mrc.h"
#include "tests/image/hand_png.h"
#include "tests/image/libtiff_file.h"
#include "tests/image/scratch_folder.h"

namespace {

// Builds broken MRC, TIFF and PNG files in memory and compares the reader's error text with the
// expected line, word for word. A table pairs each file's bytes with its message; one test reads
// every row from a scratch path and again from memory, and expects the same message from both.
// Further tests cover paths that hold no file and sparse files too large for memory. The MRC rows
// start from two frames of 3 x 2 float32 ones, 1024 + 131 + 48 = 1203 bytes, and the sizes in the
// messages follow from that.
HandMrc Float32Stack() {
    HandMrc file;
    file.samples.assign(12, 0x3f800000);
    return file;
}

// The change runs before the bytes are laid out, so it shapes header and data together: with
// extendedBytes at 0 and no samples, just the 1024-byte header is left.
std::vector<unsigned char> MrcWith(const std::function<void(HandMrc&)>& change) {
    HandMrc file = Float32Stack();
    change(file);
    return file.Bytes();
}

// A file libtiff writes in the test from the plan, as bytes.
std::vector<unsigned char> TiffWith(const std::function<void(TiffPlan&)>& change) {
    TiffPlan plan;
    change(plan);
    // The process id keeps test processes that run at the same time from writing over each other's
    // file.
    const std::string path = ::testing::TempDir() + "/plan." + std::to_string(::getpid()) + ".tif";
    EXPECT_TRUE(plan.Write(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    return bytes;
}

// Sets a tag of the first page of a little-endian classic TIFF to a value held in its entry.
std::vector<unsigned char> Patched(std::vector<unsigned char> tiff, std::uint16_t tag,
                                   std::uint32_t value) {
    // Reads width bytes as a little-endian number, starting from the highest byte: 0x2c, 0x01
    // gives 0x012c, or 300.
    const auto at = [&](std::size_t i, int width) {
        std::uint32_t v = 0;
        for (int b = width - 1; b >= 0; --b)
            v = v << 8 | tiff[i + std::size_t(b)];
        return v;
    };
    // Bytes 4 to 7 of the header hold the directory's offset. The directory is a two-byte count
    // followed by 12-byte entries, so the walk starts 2 bytes in. A tag that is not found leaves
    // the file unchanged.
    const std::size_t directory = at(4, 4);
    for (std::size_t entry = directory + 2; entry < directory + 2 + 12 * at(directory, 2);
         entry += 12) {
        if (at(entry, 2) != tag) continue;
        // Field type 3 is a 16-bit number, so two bytes are written; other types get four. The
        // value starts at byte 8 of the entry, low byte first. The 60000 used below still fits in
        // 16 bits.
        const int width = at(entry + 2, 2) == 3 ? 2 : 4;
        for (int b = 0; b < width; ++b)
            tiff[entry + 8 + std::size_t(b)] = static_cast<unsigned char>(value >> (8 * b));
    }
    return tiff;
}

// A 1 x 1 picture whose header then claims another size, its checksum made right again.
std::vector<unsigned char> PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<unsigned char> png = HandPng{1, 1, 8, 0, false, {7}, {}}.Bytes();
    std::vector<unsigned char> header;
    HandPng::Put32(header, width);
    HandPng::Put32(header, height);
    // The signature takes 8 bytes, the chunk's length 4 and its type 4, so IHDR's data starts at
    // 16, with width and height as its first 8 bytes.
    std::copy(header.begin(), header.end(), png.begin() + 16);
    // The checksum covers the type and the 13 data bytes, 17 from offset 12, and is stored right
    // behind them at 29. If it were left stale, the file could be refused for its checksum and the
    // claimed size would go untested.
    const std::uint32_t crc = std::uint32_t(crc32(0, png.data() + 12, 17));
    header.clear();
    HandPng::Put32(header, crc);
    std::copy(header.begin(), header.end(), png.begin() + 29);
    return png;
}

// The message leaves out the path because the prefix differs: the full path when read from disk,
// the bare name when read from memory.
struct BadFile {
    const char* name; // the file's name, whose extension counts
    std::vector<unsigned char> bytes;
    const char* message; // after "path: "
};

std::vector<BadFile> BadFileTable() {
    std::vector<unsigned char> truncatedFrame = Float32Stack().Bytes();
    // One byte is missing from the last sample, which gives the 1202 bytes the message states.
    truncatedFrame.resize(truncatedFrame.size() - 1);
    std::vector<unsigned char> shortHeader = Float32Stack().Bytes();
    shortHeader.resize(1000);
    std::vector<unsigned char> cutPng =
        HandPng{40, 30, 8, 0, false, std::vector<unsigned>(1200, 3), {}}.Bytes();
    cutPng.resize(cutPng.size() / 2);
    std::vector<unsigned char> damagedPng =
        HandPng{4, 3, 8, 0, false, std::vector<unsigned>(12, 9), {}}.Bytes();
    // The signature and IHDR take 33 bytes and the IDAT chunk's length and type 8 more, so its
    // data starts at 41. Byte 45 lies behind the two-byte zlib header, inside the compressed
    // pixels.
    damagedPng[45] ^= 1;
    std::vector<unsigned char> cutTiff = TiffWith([](TiffPlan& p) { p.pages = 1; });
    // The uncut copy is kept because the rows that patch tags need a complete directory.
    const std::vector<unsigned char> wholeTiff = cutTiff;
    cutTiff.resize(cutTiff.size() / 2);
    // libtiff puts the pages' data first: byte 8, after the header, starts the first strip.
    std::vector<unsigned char> damagedTiff =
        TiffWith([](TiffPlan& p) { p.pages = 1, p.compression = COMPRESSION_ADOBE_DEFLATE; });
    // This byte opens the zlib stream's header, so decoding fails before the first row comes out.
    damagedTiff[8] ^= 0xff;
    // Frames and pages are counted from 1, x and y from 0: at 6 pixels a frame, sample 10 is the
    // fifth of frame 2, so x 1, y 1. The overflow row multiplies to about 2^93 pixels, more than
    // 64 bits hold, so a wrapped product would give another result than the expected message. In
    // the tall row, the 1554 bytes are the page's true 37 x 21 x 2.
    return {
        {"empty.mrc", {}, "too short for an MRC header (0 bytes, the header alone is 1024)"},
        {"short.mrc", shortHeader,
         "too short for an MRC header (1000 bytes, the header alone is 1024)"},
        {"truncated.mrc", truncatedFrame,
         "truncated: the header promises 2 frames of 3 x 2 float32 pixels after 1155 bytes of "
         "headers, the file holds 1202 bytes"},
        {"extended.mrc", MrcWith([](HandMrc& f) { f.extendedBytes = 0, f.samples.clear(); }),
         "truncated: the header promises 2 frames of 3 x 2 float32 pixels after 1024 bytes of "
         "headers, the file holds 1024 bytes"},
        {"mode5.mrc", MrcWith([](HandMrc& f) { f.mode = 5; }),
         "unknown mode 5; this reader takes modes 0, 1, 2, 6 and 12"},
        {"complex.mrc", MrcWith([](HandMrc& f) { f.mode = 4; }),
         "mode 4 (complex float32) is not read; this reader takes modes 0, 1, 2, 6 and 12"},
        {"zero.mrc", MrcWith([](HandMrc& f) { f.ny = 0; }),
         "the header states an impossible size of 3 x 0 x 2 pixels"},
        {"negative.mrc", MrcWith([](HandMrc& f) { f.nz = -2; }),
         "the header states an impossible size of 3 x 2 x -2 pixels"},
        {"overflow.mrc", MrcWith([](HandMrc& f) { f.nx = f.ny = f.nz = 0x7fffffff, f.mode = 2; }),
         "truncated: the header promises 2147483647 frames of 2147483647 x 2147483647 float32 "
         "pixels after 1155 bytes of headers, the file holds 1203 bytes"},
        {"junk-extended.mrc", MrcWith([](HandMrc& f) { f.extendedBytes = -8; }),
         "the header states an extended header of -8 bytes"},
        {"nan.mrc", MrcWith([](HandMrc& f) { f.samples[10] = 0x7fc00000; }),
         "frame 2 holds a non-finite pixel at x 1, y 1"},
        {"inf.mrc", MrcWith([](HandMrc& f) {
             // Mode 12 holds 16-bit floats: 0x3c00 is 1 and 0xfc00 is minus infinity. Sample 2 is
             // the third pixel of the first row.
             f.mode = 12, f.sampleBytes = 2, f.samples.assign(12, 0x3c00), f.samples[2] = 0xfc00;
         }),
         "frame 1 holds a non-finite pixel at x 2, y 0"},
        {"notes.txt", {'h', 'e', 'l', 'l', 'o'}, "is not an MRC, TIFF or PNG file"},
        {"colour.tif", TiffWith([](TiffPlan& p) { p.samplesPerPixel = 3, p.bits = 8; }),
         "page 1 is a colour image; only greyscale pages are read"},
        {"uint32.tif", TiffWith([](TiffPlan& p) { p.bits = 32; }),
         "page 1 holds 32-bit samples of format 1; this reader takes 8- and 16-bit integers and "
         "32-bit floats"},
        {"sizes.tif", TiffWith([](TiffPlan& p) { p.secondPageWidth = 20; }),
         "page 2 is 20 x 21 pixels, page 1 37 x 21"},
        {"cut.tif", cutTiff, "damaged TIFF file: Can not read TIFF directory count"},
        {"tall.tif", Patched(wholeTiff, 257, 60000),
         "truncated: page 1 of 37 x 60000 uint16 pixels has 1554 bytes of data"},
        {"wide.tif", Patched(Patched(wholeTiff, 256, 60000), 278, 60000),
         "truncated: page 1 of 60000 x 21 uint16 pixels has 36456 bytes of data"},
        {"damaged.tif", damagedTiff, "page 1 is damaged: Decoding error at scanline 0"},
        {"junk.tif",
         {'I', 'I', '*', 0, 9, 9, 9, 9, 1, 2, 3},
         "damaged TIFF file: Can not read TIFF directory count"},
        {"cut.png", cutPng, "damaged PNG file: the file ends early"},
        {"damaged.png", damagedPng, "damaged PNG file: IDAT: incorrect data check"},
        {"huge.png", PngClaiming(100000, 100000),
         "truncated: its 100000 x 100000 pixels cannot come out of a file of 67 bytes"},
        {"zero.png", PngClaiming(0, 5), "damaged PNG file: Invalid IHDR data"},
    };
}

class BadFiles : public ScratchFolder {};

TEST_F(BadFiles, AreRefusedInOneLineNamingTheFile) {
    for (const BadFile& bad : BadFileTable()) {
        SCOPED_TRACE(bad.name);
        const std::string path = WriteBytes(bad.name, bad.bytes);
        const ImageFileContents read = ReadImageFile(path);
        EXPECT_EQ(read.error, path + ": " + bad.message);
        // A refused file must not hand back pixels next to its error, not even the frames before
        // the bad one.
        EXPECT_EQ(read.image.pixels.size(), 0u);
        // The same bytes in memory meet the same checks.
        const ImageFileContents inMemory = ReadAllFrames(OpenImageBytes(bad.bytes, bad.name));
        EXPECT_EQ(inMemory.error, std::string(bad.name) + ": " + bad.message);
    }
}

TEST_F(BadFiles, WhatIsNoFileIsNamed) {
    EXPECT_EQ(ReadImageFile(PathOf("missing.mrc")).error,
              PathOf("missing.mrc") + ": cannot open it: No such file or directory");
    // The folder carries an image's extension, so the name alone cannot be what refuses it.
    std::filesystem::create_directory(PathOf("folder.mrc"));
    EXPECT_EQ(ReadImageFile(PathOf("folder.mrc")).error,
              PathOf("folder.mrc") + ": is a folder, not an image file");
}

// Sparse files as long as their headers promise, without the disk space: the size is
// refused against memory before any pixel is allocated.
std::string SparseMrc(const std::string& path, int nx, int ny, int nz) {
    // Mode 0 stores one byte a pixel, so the file's length is 1024 plus the number of pixels. No
    // samples are set, and Bytes returns the header alone.
    HandMrc file;
    file.nx = nx, file.ny = ny, file.nz = nz, file.mode = 0, file.sampleBytes = 1;
    file.extendedBytes = 0;
    const std::vector<unsigned char> header = file.Bytes();
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_EQ(::write(descriptor, header.data(), header.size()), ssize_t(header.size()));
    // Extending the file past what was written leaves a hole that reads as zeros. The cast comes
    // first so that the product is taken in 64 bits; 2^20 x 2^20 would overflow an int.
    EXPECT_EQ(::ftruncate(descriptor, off_t(1024 + std::int64_t(nx) * ny * nz)), 0);
    ::close(descriptor);
    return path;
}

TEST_F(BadFiles, SizesBeyondMemoryAreRefusedBeforeAllocating) {
    // The message counts 4 bytes a pixel in memory, not the file's one: 2^40 x 4 bytes is 4398.0
    // GB. A single frame is already too large, so opening fails.
    const std::string frame = SparseMrc(PathOf("frame.mrc"), 1 << 20, 1 << 20, 1);
    const OpenedImage huge = OpenImageFile(frame);
    EXPECT_FALSE(huge.reader);
    EXPECT_TRUE(huge.error.starts_with(frame + ": a frame of 1048576 x 1048576 pixels needs "
                                               "4398.0 GB, more than this machine's "))
        << huge.error;

    // One frame here needs 8192 x 8192 x 4 bytes, about 268 MB, so the movie opens and can state
    // its frames. Reading all 65536 at once needs 2^44 bytes, 17592.2 GB, and is refused.
    const std::string movie = SparseMrc(PathOf("movie.mrcs"), 8192, 8192, 1 << 16);
    const OpenedImage opened = OpenImageFile(movie);
    ASSERT_TRUE(opened.reader) << opened.error;
    EXPECT_EQ(opened.reader->Frames(), 1 << 16);
    const ImageFileContents all = ReadImageFile(movie);
    EXPECT_TRUE(all.error.starts_with(movie + ": the 65536 frames of 8192 x 8192 pixels needs "
                                              "17592.2 GB, more than this machine's "))
        << all.error;
}

} // namespace
