// PNG pictures in and out: the writer's 8- and 16-bit grey read back exactly, and the reader
// against pictures of every colour type and depth laid out by hand.
#include <gtest/gtest.h>

#include "image/image_reader.h"
#include "image/png_writer.h"
#include "tests/image/hand_png.h"
#include "tests/image/scratch_folder.h"

namespace {

// Checks PNG pictures in both directions. Images built by Picture go through WritePngFile and are
// read back, or are refused with an exact message and no file left. In the other direction HandPng
// produces pictures in forms the writer does not make, such as palettes, alpha and interlacing,
// and the reader's grey values are compared with tables. Files live in the scratch folder, so the
// tests share nothing.
class Png : public ScratchFolder {};

// The pixels run row by row and must number width times height for a valid picture. The frame
// count and pixel size keep the defaults of Image.
Image Picture(int width, int height, std::vector<float> pixels) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    return image;
}

TEST_F(Png, GreyPicturesOfEitherDepthReadBackExactly) {
    // The written values include fractions to show rounding to the nearest level: 127.4 becomes
    // 127, 127.6 becomes 128 and 32767.6 becomes 32768.
    const struct {
        int bits;
        std::vector<float> written, read;
    } cases[] = {
        {8, {0, 255, 1, 127.4f, 127.6f, 254}, {0, 255, 1, 127, 128, 254}},
        {16, {0, 65535, 1, 256, 32767.6f, 65534}, {0, 65535, 1, 256, 32768, 65534}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits");
        const std::string path = PathOf("picture.png");
        ASSERT_EQ(WritePngFile(path, Picture(3, 2, c.written), c.bits), "");
        const ImageFileContents read = ReadImageFile(path);
        ASSERT_EQ(read.error, "");
        EXPECT_EQ(read.image.width, 3);
        EXPECT_EQ(read.image.height, 2);
        EXPECT_EQ(read.image.frames, 1);
        // The writer is given no pixel size here, and the reader reports 0 for unknown.
        EXPECT_EQ(read.image.pixelSizeA, 0);
        EXPECT_EQ(read.image.pixels, c.read);
        // The file is a PNG of that depth by its own header, whatever its name.
        const std::vector<unsigned char> bytes = ReadBytes(path);
        // The signature takes 8 bytes, the chunk's length and type 8, width and height 8, so the
        // depth is at byte 24 and the colour type, 0 for grey, at 25.
        EXPECT_EQ(bytes[24], c.bits);
        EXPECT_EQ(bytes[25], 0);
        // The misleading name shows that the format is recognised from the content.
        EXPECT_EQ(ReadAllFrames(OpenImageBytes(bytes, "renamed.mrc")).image.pixels, c.read);
    }
}

// Depths under 8 bits are stretched to the full 0 to 255: a 2-bit sample is multiplied by 85 and a
// 4-bit one by 17, so 14 becomes 238. 16-bit samples keep their values. Alpha is ignored rather
// than blended, so a grey of 7 with an alpha of 1 still reads as 7.
TEST_F(Png, EveryColourTypeAndDepthReadsAsGrey) {
    const std::vector<unsigned> six = {0, 1, 2, 3, 1, 0};
    const struct {
        const char* what;
        HandPng png;
        std::vector<float> grey;
    } cases[] = {
        {"1-bit grey, widened",
         {3, 2, 1, 0, false, {0, 1, 1, 0, 0, 1}, {}},
         {0, 255, 255, 0, 0, 255}},
        {"2-bit grey, widened", {3, 2, 2, 0, false, six, {}}, {0, 85, 170, 255, 85, 0}},
        {"4-bit grey, widened",
         {3, 2, 4, 0, false, {0, 15, 5, 10, 1, 14}, {}},
         {0, 255, 85, 170, 17, 238}},
        {"16-bit grey",
         {3, 2, 16, 0, false, {0, 65535, 258, 4660, 1, 40000}, {}},
         {0, 65535, 258, 4660, 1, 40000}},
        {"16-bit grey in Adam7's passes",
         {10,
          9,
          16,
          0,
          true,
          [] {
              // The values climb in steps of 700 to 62300, within 16 bits and all different, so a
              // pixel put in the wrong place by a pass shows up. At 10 x 9 the picture is larger
              // than Adam7's 8 x 8 pattern.
              std::vector<unsigned> v;
              for (unsigned i = 0; i < 90; ++i)
                  v.push_back(i * 700);
              return v;
          }(),
          {}},
         [] {
             // The expected pixels are in plain row order, as if the picture were not interlaced.
             std::vector<float> v;
             for (unsigned i = 0; i < 90; ++i)
                 v.push_back(float(i * 700));
             return v;
         }()},
        {"grey and alpha, alpha dropped",
         {3, 2, 8, 4, false, {9, 255, 8, 0, 7, 1, 6, 2, 5, 3, 4, 4}, {}},
         {9, 8, 7, 6, 5, 4}},
        {"RGB grey triples",
         {3,
          2,
          8,
          2,
          false,
          {0, 0, 0, 255, 255, 255, 100, 100, 100, 7, 7, 7, 1, 1, 1, 200, 200, 200},
          {}},
         {0, 255, 100, 7, 1, 200}},
        {"palette of greys",
         {3, 2, 8, 3, false, {0, 1, 2, 2, 1, 0}, {10, 10, 10, 20, 20, 20, 30, 30, 30}},
         {10, 20, 30, 30, 20, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageFileContents read = ReadImageFile(WriteBytes("hand.png", c.png.Bytes()));
        ASSERT_EQ(read.error, "");
        EXPECT_EQ(read.image.width, int(c.png.width));
        EXPECT_EQ(read.image.height, int(c.png.height));
        EXPECT_EQ(read.image.pixels, c.grey);
    }
}

// One column of pure red, green and blue. Only the order of the weights and their sum are tested,
// so the exact luminance formula may change; the tolerance of 2 leaves room for rounding in each
// pixel.
TEST_F(Png, ColourIsTakenAsLuminance) {
    HandPng png{1, 3, 8, 2, false, {255, 0, 0, 0, 255, 0, 0, 0, 255}, {}};
    const ImageFileContents read = ReadImageFile(WriteBytes("colour.png", png.Bytes()));
    ASSERT_EQ(read.error, "");
    // Stops here on a wrong count, since the lines below index three pixels.
    ASSERT_EQ(read.image.pixels.size(), 3u);
    // Green weighs most, blue least, and the three add up to white.
    EXPECT_GT(read.image.pixels[1], read.image.pixels[0]);
    EXPECT_GT(read.image.pixels[0], read.image.pixels[2]);
    EXPECT_NEAR(read.image.pixels[0] + read.image.pixels[1] + read.image.pixels[2], 255, 2);
}

TEST_F(Png, WriterRefusesWhatAPictureCannotHold) {
    // Four pixels make two valid frames of 2 x 1, so the frame count is the sole reason for
    // refusal.
    Image stack = Picture(2, 1, {1, 2, 3, 4});
    stack.frames = 2;
    // Range is judged with rounding in mind: 255.6 would become 256 and -0.6 would become -1. The
    // messages show the float actually held, hence 255.600006.
    const struct {
        const char* what;
        Image image;
        int bits;
        const char* message;
    } cases[] = {
        {"a stack", stack, 8, "a PNG picture holds one frame, the image 2"},
        {"12 bits", Picture(2, 1, {1, 2}), 12, "a PNG picture holds 8 or 16 bits a pixel, not 12"},
        {"above 8 bits", Picture(2, 1, {1, 255.6f}), 8,
         "pixel x 1, y 0 of frame 1 is 255.600006, outside the samples' range 0 to 255"},
        {"negative", Picture(2, 1, {-0.6f, 2}), 16,
         "pixel x 0, y 0 of frame 1 is -0.600000, outside the samples' range 0 to 65535"},
        {"no pixels", Picture(0, 1, {}), 8,
         "an image of 0 x 1 pixels and 1 frames holds nothing to write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WritePngFile(PathOf("out.png"), c.image, c.bits),
                  PathOf("out.png") + ": " + c.message);
        // The folder is shared by the cases, so a file left by one refusal would fail the later
        // ones too.
        EXPECT_TRUE(Names().empty());
    }
}

} // namespace
