// MRC files in and out: the reader against files laid out by hand in every mode and both
// byte orders, and the writer's header read back field by field at the format's offsets.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "image/image_reader.h"
#include "image/mrc_writer.h"
#include "tests/image/hand_mrc.h"
#include "tests/image/scratch_folder.h"

namespace {

// Checks MRC reading and writing from opposite sides, so that a mistake shared by reader and
// writer cannot hide. The reading tests fill a HandMrc, write its bytes to the scratch folder and
// compare what the reader returns with values from tables. The writing tests pass the image from
// Stack to WriteMrcFile, then pick the header apart with IntAt and FloatAt before reading the file
// back. In the tables the samples are raw bit patterns in frame order, six to a frame, and values
// runs parallel to them.
struct ModeCase {
    int mode;
    int sampleBytes;
    std::vector<std::uint32_t> samples; // two frames of 3 x 2
    std::vector<float> values;          // what each sample stands for, worked out by hand
};

// The patterns sit at the edges of each type: extremes, values around zero, and for the float
// modes negative zero and subnormals. Some also expose a wrong byte order, as 0x0102 is 258 but
// would be 513 when swapped. Mode 6 reads 0xffff as 65535 where mode 1 gives -1. In mode 12,
// 0x4248 has the exponent for 2 and the fraction 584/1024, so it is 2 x 1.5703125 = 3.140625.
const std::vector<ModeCase> kModes = {
    {0,
     1,
     {0x80, 0x7f, 0xff, 0x00, 0x01, 0x10, 0x81, 0xfe, 0x40, 0x20, 0x02, 0x03},
     {-128, 127, -1, 0, 1, 16, -127, -2, 64, 32, 2, 3}},
    {1,
     2,
     {0x8000, 0x7fff, 0xffff, 0, 1, 0x0102, 0x8001, 0xfffe, 0x4000, 0x1234, 2, 3},
     {-32768, 32767, -1, 0, 1, 258, -32767, -2, 16384, 4660, 2, 3}},
    {2,
     4,
     {0x3f800000, 0xc0490fdb, 0x00000001, 0x7f7fffff, 0x80000000, 0x3eaaaaab, 0xff7fffff,
      0x40000000, 0x00800000, 0x461c4000, 0xbf000000, 0x3dcccccd},
     {1.0f, -3.14159274f, 1.40129846e-45f, 3.40282347e38f, -0.0f, 0.333333343f, -3.40282347e38f,
      2.0f, 1.17549435e-38f, 10000.0f, -0.5f, 0.100000001f}},
    {6,
     2,
     {0xffff, 0x8000, 0, 1, 0x0102, 0x7fff, 0xfffe, 0x4000, 0x1234, 2, 3, 0xa5a5},
     {65535, 32768, 0, 1, 258, 32767, 65534, 16384, 4660, 2, 3, 42405}},
    {12,
     2,
     {0x3c00, 0xc000, 0x7bff, 0x0001, 0x8001, 0x03ff, 0x0400, 0x3555, 0x8000, 0x3800, 0xfbff,
      0x4248},
     {1.0f, -2.0f, 65504.0f, 5.96046448e-8f, -5.96046448e-8f, 6.09755516e-5f, 6.10351562e-5f,
      0.333251953f, -0.0f, 0.5f, -65504.0f, 3.140625f}},
};

// The entries with an empty stamp give the reader no declared order, yet the same values are
// expected from them.
struct ByteOrder {
    const char* name;
    bool bigEndian;
    unsigned char stamp[2];
};

// Writers differ in the stamp's second byte, and older ones leave it empty.
const ByteOrder kOrders[] = {
    {"little-endian 0x4444", false, {0x44, 0x44}}, {"little-endian 0x4441", false, {0x44, 0x41}},
    {"big-endian 0x1111", true, {0x11, 0x11}},     {"little-endian, no stamp", false, {0, 0}},
    {"big-endian, no stamp", true, {0, 0}},
};

// The name becomes the suite's name and so part of each test's folder name.
class Mrc : public ScratchFolder {};

// Five modes in five stampings make 25 files, each written over the last under one name.
TEST_F(Mrc, ReadsEveryModeInEitherByteOrderFrameByFrame) {
    for (const ModeCase& mode : kModes) {
        for (const ByteOrder& order : kOrders) {
            SCOPED_TRACE("mode " + std::to_string(mode.mode) + ", " + order.name);
            HandMrc file;
            file.mode = mode.mode;
            file.sampleBytes = mode.sampleBytes;
            file.bigEndian = order.bigEndian;
            file.stamp[0] = order.stamp[0];
            file.stamp[1] = order.stamp[1];
            file.samples = mode.samples;
            OpenedImage opened = OpenImageFile(WriteBytes("stack.mrcs", file.Bytes()));
            ASSERT_TRUE(opened.reader) << opened.error;
            ImageReader& reader = *opened.reader;
            EXPECT_EQ(reader.Width(), 3);
            EXPECT_EQ(reader.Height(), 2);
            EXPECT_EQ(reader.Frames(), 2);
            EXPECT_NEAR(reader.PixelSizeA(), 1.06, 1e-6);
            // The second frame first: each frame is found by its own offset.
            for (int k : {1, 0}) {
                float frame[6];
                ASSERT_TRUE(reader.ReadFrame(k, frame)) << reader.Error();
                // Bits are compared rather than values, since -0.0f == 0.0f would let a lost sign
                // pass. Sample 6 * k + i belongs to pixel i of frame k, so frame 1 starts at
                // sample 6, which is 0x81 or -127 in mode 0.
                for (int i = 0; i < 6; ++i)
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(frame[i]),
                              std::bit_cast<std::uint32_t>(mode.values[std::size_t(6 * k + i)]))
                        << "frame " << k << " pixel " << i << ": " << frame[i];
            }
        }
    }
}

// Without the IMOD stamp the bytes are signed. With it they are unsigned unless bit 1 of the flags
// is set, so flags of 2 still give 128 for 0x80. Two cases are big-endian to show that stamp and
// flags are read in the file's own order.
TEST_F(Mrc, ModeZeroIsSignedUnlessImodFlagsLeaveItUnsigned) {
    const struct {
        const char* what;
        std::uint32_t stamp, flags;
        bool bigEndian;
        float first, last; // of the bytes 0x80 ... 0xff
    } cases[] = {
        {"no stamp", 0, 0, false, -128, -1},
        {"stamp, unsigned", 1146047817, 0, false, 128, 255},
        {"stamp, unsigned, big-endian", 1146047817, 0, true, 128, 255},
        {"stamp, signed flag", 1146047817, 1, false, -128, -1},
        {"stamp, other flags only", 1146047817, 2, true, 128, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HandMrc file;
        file.mode = 0;
        file.sampleBytes = 1;
        // The six samples below fill just one frame of 3 x 2.
        file.nz = 1;
        file.imodStamp = c.stamp;
        file.imodFlags = c.flags;
        file.bigEndian = c.bigEndian;
        file.stamp[0] = file.stamp[1] = c.bigEndian ? 0x11 : 0x44;
        file.samples = {0x80, 0x90, 0xa0, 0xc0, 0xfe, 0xff};
        const ImageFileContents read = ReadImageFile(WriteBytes("bytes.mrc", file.Bytes()));
        ASSERT_EQ(read.error, "");
        // All six bytes have the top bit set, so the two readings differ by 256 at both ends: -128
        // or 128, and -1 or 255.
        EXPECT_EQ(read.image.pixels.front(), c.first);
        EXPECT_EQ(read.image.pixels.back(), c.last);
    }
}

// 3.18 over 3 samples gives 1.06. A zero, negative or NaN operand gives 0, meaning unknown, and so
// does a quotient out of range, such as 1e9 or 1/1000.
TEST_F(Mrc, PixelSizeIsTheCellOverTheSamplingWhenSane) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        int mx;
        float cellX;
        double pixelSizeA;
    } cases[] = {
        {3, 3.18f, 1.06}, {1, 0.5f, 0.5}, {3, 0, 0},    {0, 3.18f, 0}, {-3, 3.18f, 0},
        {3, -3.18f, 0},   {3, nan, 0},    {1, 1e9f, 0}, {1000, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mx " + std::to_string(c.mx) + ", cell " + std::to_string(c.cellX));
        HandMrc file;
        file.mx = c.mx;
        file.cellX = c.cellX;
        file.samples.assign(12, 0);
        const ImageFileContents read = ReadImageFile(WriteBytes("a.mrc", file.Bytes()));
        // An unusable pixel size must not make the file unreadable; only the size is given up.
        ASSERT_EQ(read.error, "");
        EXPECT_NEAR(read.image.pixelSizeA, c.pixelSizeA, 1e-6);
    }
}

// The header's words as a reader of the format sees them.
std::int32_t IntAt(const std::vector<unsigned char>& file, std::size_t at) {
    // Puts the bytes together lowest first, whatever the host's order: AC 4E 00 00 gives 0x4EAC,
    // or 20140. Each byte is widened to unsigned before the shift, as a high byte shifted by 24
    // could overflow an int. The caller must leave four bytes from the offset on.
    return std::int32_t(std::uint32_t(file[at]) | std::uint32_t(file[at + 1]) << 8 |
                        std::uint32_t(file[at + 2]) << 16 | std::uint32_t(file[at + 3]) << 24);
}
float FloatAt(const std::vector<unsigned char>& file, std::size_t at) {
    return std::bit_cast<float>(IntAt(file, at));
}

// Thirty pixels, 15 to a frame, with negative values among them so that the minimum is not simply
// zero. The size 1.25 is exact in binary, so the cell lengths can be compared for equality.
Image Stack() {
    Image image;
    image.width = 5;
    image.height = 3;
    image.frames = 2;
    image.pixelSizeA = 1.25;
    for (int i = 0; i < 30; ++i)
        image.pixels.push_back(float(std::sin(i * 0.7) * 100 + i));
    return image;
}

TEST_F(Mrc, WrittenHeaderCarriesSizeSamplingCellStatisticsAndStamp) {
    const Image image = Stack();
    ASSERT_EQ(WriteMrcFile(PathOf("out.mrc"), image), "");
    const std::vector<unsigned char> file = ReadBytes(PathOf("out.mrc"));
    // A header of 1024 bytes with no extension, then 30 floats of 4 bytes.
    ASSERT_EQ(file.size(), 1024u + 30 * 4);

    // Pairs of byte offset and expected word. The sampling in z at byte 36 is 1 although the file
    // has 2 frames, which marks a stack of separate images rather than a volume.
    const std::int32_t ints[][2] = {
        {0, 5},  {4, 3},  {8, 2},  {12, 2}, {16, 0}, {20, 0}, {24, 0},  {28, 5},      {32, 3},
        {36, 1}, {64, 1}, {68, 2}, {72, 3}, {88, 0}, {92, 0}, {104, 0}, {108, 20140}, {220, 0},
    };
    for (const auto& [at, value] : ints)
        EXPECT_EQ(IntAt(file, std::size_t(at)), value) << "word at byte " << at;
    // The cell is sampling times pixel size: 5 x 1.25 = 6.25, 3 x 1.25 = 3.75 and 1 x 1.25 = 1.25,
    // followed by three right angles.
    const float cell[][2] = {{40, 6.25f}, {44, 3.75f}, {48, 1.25f}, {52, 90}, {56, 90}, {60, 90}};
    for (const auto& [at, value] : cell)
        EXPECT_EQ(FloatAt(file, std::size_t(at)), value) << "float at byte " << at;

    // Works the statistics out anew in double precision. The minimum and maximum are pixels
    // themselves and must match exactly, while mean and deviation depend on how the sums are
    // rounded and get a tolerance.
    double min = 1e30, max = -1e30, sum = 0, squares = 0;
    for (float p : image.pixels) {
        min = std::min(min, double(p));
        max = std::max(max, double(p));
        sum += p;
        squares += double(p) * p;
    }
    const double mean = sum / 30;
    EXPECT_EQ(FloatAt(file, 76), float(min));
    EXPECT_EQ(FloatAt(file, 80), float(max));
    EXPECT_NEAR(FloatAt(file, 84), mean, 1e-4);
    // The deviation about the mean over all 30 pixels, as the root of the mean square less the
    // squared mean.
    EXPECT_NEAR(FloatAt(file, 216), std::sqrt(squares / 30 - mean * mean), 1e-3);
    EXPECT_EQ(std::string(file.begin() + 208, file.begin() + 212), "MAP ");
    EXPECT_EQ(std::vector<unsigned char>(file.begin() + 212, file.begin() + 216),
              (std::vector<unsigned char>{0x44, 0x44, 0, 0}));
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(FloatAt(file, 1024 + 4 * std::size_t(i)), image.pixels[std::size_t(i)]);

    // Last, the program's own reader must give back the same image, pixel for pixel.
    const ImageFileContents read = ReadImageFile(PathOf("out.mrc"));
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.image.width, 5);
    EXPECT_EQ(read.image.height, 3);
    EXPECT_EQ(read.image.frames, 2);
    EXPECT_DOUBLE_EQ(read.image.pixelSizeA, 1.25);
    EXPECT_EQ(read.image.pixels, image.pixels);
}

TEST_F(Mrc, UnknownPixelSizeWritesAnEmptyCell) {
    Image image = Stack();
    image.pixelSizeA = 0;
    ASSERT_EQ(WriteMrcFile(PathOf("out.mrc"), image), "");
    const ImageFileContents read = ReadImageFile(PathOf("out.mrc"));
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.image.pixelSizeA, 0);
    // Zero at byte 40 is the cell's x length, so the unknown size is visible in the file and not
    // just in what the reader makes of it.
    EXPECT_EQ(FloatAt(ReadBytes(PathOf("out.mrc")), 40), 0.0f);
}

TEST_F(Mrc, WriteReplacesTheTargetWholeOrLeavesItAsItWas) {
    const std::vector<unsigned char> old{'o', 'l', 'd'};
    WriteBytes("out.mrc", old);
    Image bad = Stack();
    // Index 17 is 15 + 2, so the message must name x 2, y 0 of frame 2: columns and rows count
    // from 0, frames from 1.
    bad.pixels[17] = std::numeric_limits<float>::infinity();
    const std::string refused = WriteMrcFile(PathOf("out.mrc"), bad);
    EXPECT_EQ(refused, PathOf("out.mrc") + ": pixel x 2, y 0 of frame 2 is not finite");
    EXPECT_EQ(ReadBytes(PathOf("out.mrc")), old);
    // The old file alone remains, so the refused write left no partial file next to it.
    EXPECT_EQ(Names(), std::vector<std::string>{"out.mrc"});

    ASSERT_EQ(WriteMrcFile(PathOf("out.mrc"), Stack()), "");
    EXPECT_EQ(ReadBytes(PathOf("out.mrc")).size(), 1024u + 30 * 4);
    EXPECT_EQ(Names(), std::vector<std::string>{"out.mrc"});

    const std::string missingFolder = PathOf("no/such/folder/out.mrc");
    const std::string unwritable = WriteMrcFile(missingFolder, Stack());
    // rfind with position 0 matches only at the start, so this tests for a prefix; the reason that
    // follows comes from the system and is not pinned down.
    EXPECT_EQ(unwritable.rfind(missingFolder + ": cannot create a file beside it: ", 0), 0u)
        << unwritable;
}

} // namespace
