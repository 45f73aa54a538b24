// TIFF files in and out: the writer's float and 16-bit stacks read back, and the reader
// against files libtiff writes in every sample type, compression and layout it offers.
#include <gtest/gtest.h>

#include <cmath>

#include "image/image_reader.h"
#include "image/tiff_writer.h"
#include "tests/image/libtiff_file.h"
#include "tests/image/scratch_folder.h"

namespace {

// Checks TIFF stacks against two sources. Images from Stack go through WriteTiffFile and must come
// back rounded as the sample type demands, or be refused without leaving a file. For reading,
// TiffPlan produces files by libtiff's own calls, and the pixels are compared with
// TiffPlan::Value, so the program's writer plays no part. The tests write to the scratch folder,
// reusing one file name from case to case.
class Tiff : public ScratchFolder {};

// The frame count follows from the pixels, six to a frame of 3 x 2, so pass a multiple of six: 18
// values make three frames. It is taken before the vector is moved from.
Image Stack(std::vector<float> pixels) {
    Image image;
    image.width = 3;
    image.height = 2;
    image.frames = int(pixels.size() / 6);
    image.pixelSizeA = 1.06;
    image.pixels = std::move(pixels);
    return image;
}

// Floats must return unchanged even near the limits of their range. As 16-bit integers they are
// rounded to the nearest, so 1.4 gives 1, 1.6 gives 2 and 65534.6 gives 65535.
TEST_F(Tiff, WrittenStacksReadBackWithTheirPixelSize) {
    const struct {
        TiffSamples samples;
        std::vector<float> written, read;
    } cases[] = {
        {TiffSamples::Float32,
         {1.5f, -3.25f, 1e-30f, 3e38f, -0.0f, 0.1f, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0, 0, 1},
         {1.5f, -3.25f, 1e-30f, 3e38f, -0.0f, 0.1f, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0, 0, 1}},
        {TiffSamples::UInt16,
         {0, 65535, 1.4f, 1.6f, 300, 65534.6f, 7, 8, 9, 10, 11, 12},
         {0, 65535, 1, 2, 300, 65535, 7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples == TiffSamples::Float32 ? "float32" : "uint16");
        const std::string path = PathOf("stack.tif");
        ASSERT_EQ(WriteTiffFile(path, Stack(c.written), c.samples), "");
        OpenedImage opened = OpenImageFile(path);
        ASSERT_TRUE(opened.reader) << opened.error;
        EXPECT_EQ(opened.reader->Frames(), int(c.read.size() / 6));
        // The file stores pixels per unit length, so the size returns through a reciprocal and is
        // compared with a tolerance.
        EXPECT_NEAR(opened.reader->PixelSizeA(), 1.06, 1e-6);
        // The reader is handed over here, so opened must not be used afterwards; frames and pixel
        // size are asked for first.
        const ImageFileContents read = ReadAllFrames(std::move(opened));
        ASSERT_EQ(read.error, "");
        EXPECT_EQ(read.image.width, 3);
        EXPECT_EQ(read.image.height, 2);
        EXPECT_EQ(read.image.pixels, c.read);
    }
}

TEST_F(Tiff, SixteenBitWriterRefusesPixelsOutsideItsRange) {
    const std::string path = PathOf("stack.tif");
    // The ninth value is index 8 = 6 + 2, hence x 2, y 0 of the second frame. It is half a level
    // above the top and is refused rather than clamped.
    EXPECT_EQ(WriteTiffFile(path, Stack({0, 1, 2, 3, 4, 5, 6, 7, 65535.5f, 9, 10, 11}),
                            TiffSamples::UInt16),
              path + ": pixel x 2, y 0 of frame 2 is 65535.500000, outside the samples' range "
                     "0 to 65535");
    EXPECT_TRUE(Names().empty());
}

TEST_F(Tiff, PixelSizeIsTheResolutionsUnitOverItsPixelsWhenSane) {
    // Sizes are in ångströms: a centimetre has 1e8 of them and an inch 2.54e8, so 1e8 / 1.06
    // pixels per centimetre means 1.06 each. At 72 per inch a pixel would be about 3.5 million
    // ångströms, which is taken as a print setting and reported as 0. A resolution without a unit
    // gives no length, so it is 0 too.
    const struct {
        const char* what;
        float xResolution;
        std::uint16_t unit;
        double pixelSizeA;
    } cases[] = {
        {"per centimetre", float(1e8 / 1.06), RESUNIT_CENTIMETER, 1.06},
        {"per inch", float(2.54e8 / 0.8), RESUNIT_INCH, 0.8},
        {"a picture's 72 per inch", 72, RESUNIT_INCH, 0},
        {"without a unit", 1e8f, RESUNIT_NONE, 0},
        {"no resolution", 0, RESUNIT_NONE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TiffPlan plan;
        // A resolution of 0 makes the plan leave the tags out altogether, which is the last case.
        plan.xResolution = c.xResolution;
        plan.resolutionUnit = c.unit;
        ASSERT_TRUE(plan.Write(PathOf("plan.tif")));
        const OpenedImage opened = OpenImageFile(PathOf("plan.tif"));
        ASSERT_TRUE(opened.reader) << opened.error;
        EXPECT_NEAR(opened.reader->PixelSizeA(), c.pixelSizeA, 1e-6);
    }
}

struct Codec {
    const char* name;
    std::uint16_t compression, predictor;
};

// Runs through the product of sample type, codec, layout and byte order. A failed assertion ends
// the whole test, and the trace names the combination that was being tried.
TEST_F(Tiff, ReadsEverySampleTypeCompressionAndLayoutLibtiffWrites) {
    // Even the narrowest type, int8 with its maximum of 127, holds the plan's values of 0 to 119
    // exactly, so one expectation serves all types.
    const struct {
        const char* name;
        std::uint16_t bits, format;
    } types[] = {{"uint8", 8, SAMPLEFORMAT_UINT},
                 {"int8", 8, SAMPLEFORMAT_INT},
                 {"uint16", 16, SAMPLEFORMAT_UINT},
                 {"int16", 16, SAMPLEFORMAT_INT},
                 {"float32", 32, SAMPLEFORMAT_IEEEFP}};
    const Codec codecs[] = {
        {"none", COMPRESSION_NONE, PREDICTOR_NONE},
        {"LZW", COMPRESSION_LZW, PREDICTOR_NONE},
        {"LZW with differences", COMPRESSION_LZW, PREDICTOR_HORIZONTAL},
        {"deflate", COMPRESSION_ADOBE_DEFLATE, PREDICTOR_NONE},
        {"deflate with differences", COMPRESSION_ADOBE_DEFLATE, PREDICTOR_HORIZONTAL},
        {"PackBits", COMPRESSION_PACKBITS, PREDICTOR_NONE},
        {"Zstandard", COMPRESSION_ZSTD, PREDICTOR_NONE},
        {"LZMA", COMPRESSION_LZMA, PREDICTOR_NONE},
    };
    // Counts the combinations that were read through to the last pixel, since skipped ones leave
    // no other mark.
    int read = 0;
    for (const auto& type : types) {
        for (const Codec& codec : codecs) {
            // Codecs are optional when libtiff is built, so this asks the library in use and
            // passes over what it lacks.
            if (!TIFFIsCODECConfigured(codec.compression)) continue;
            for (bool tiled : {false, true}) {
                for (bool bigEndian : {false, true}) {
                    SCOPED_TRACE(std::string(type.name) + ", " + codec.name +
                                 (tiled ? ", tiles" : ", strips") +
                                 (bigEndian ? ", big-endian" : ", little-endian"));
                    // A new plan each time keeps the defaults of 37 x 21 pixels and two pages, on
                    // which the sizes below depend. Neither side is a multiple of the tile's 16 or
                    // the strip's 4 rows, so partial tiles and strips are read as well.
                    TiffPlan plan;
                    plan.bits = type.bits;
                    plan.format = type.format;
                    plan.compression = codec.compression;
                    // The floating-point form of the differences for float samples.
                    plan.predictor = codec.predictor == PREDICTOR_HORIZONTAL &&
                                             type.format == SAMPLEFORMAT_IEEEFP
                                         ? PREDICTOR_FLOATINGPOINT
                                         : codec.predictor;
                    // libtiff 4.5 swaps big-endian floats before the floating-point
                    // differences when it writes (a hand decoding of its file shows
                    // 7.3e-42 for 37), so it cannot make that file for this table.
                    if (bigEndian && plan.predictor == PREDICTOR_FLOATINGPOINT) continue;
                    plan.tiled = tiled;
                    plan.bigEndian = bigEndian;
                    ASSERT_TRUE(plan.Write(PathOf("plan.tif")));
                    const ImageFileContents contents = ReadImageFile(PathOf("plan.tif"));
                    ASSERT_EQ(contents.error, "");
                    ASSERT_EQ(contents.image.width, 37);
                    ASSERT_EQ(contents.image.height, 21);
                    ASSERT_EQ(contents.image.frames, 2);
                    // Both pages are compared, as Value shifts by 11 from one to the next: pixel 0
                    // is 0 on the first page and 11 on the second, so reading the same page twice
                    // would fail.
                    for (int k = 0; k < 2; ++k)
                        for (std::size_t i = 0; i < 37 * 21; ++i)
                            ASSERT_EQ(contents.image.Frame(k)[i], TiffPlan::Value(k, i))
                                << "page " << k + 1 << ", pixel " << i;
                    ++read;
                }
            }
        }
    }
    // None, LZW, deflate and PackBits are in every libtiff.
    EXPECT_GE(read, 5 * 6 * 4);
}

} // namespace
