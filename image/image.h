// A micrograph, a stack or a movie in memory: float pixels, frame after frame, each frame
// row after row with x fastest. The pixel size is in Angstrom, the unit every file of the
// field states; 0 when the file does not say.
//
// image_reader.h reads MRC, TIFF and PNG files into it (or frame by frame); mrc_writer.h,
// tiff_writer.h and png_writer.h write it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    int frames = 1;
    double pixelSizeA = 0;
    std::vector<float> pixels;

    std::size_t FrameSize() const { return std::size_t(width) * std::size_t(height); }
    const float* Frame(int k) const { return pixels.data() + std::size_t(k) * FrameSize(); }
    float* Frame(int k) { return pixels.data() + std::size_t(k) * FrameSize(); }
};

// What keeps the image from being written ("" when nothing does): no pixels, a pixel count
// other than its size's, a non-finite pixel (named by position), a negative pixel size.
std::string ImageFault(const Image& image);
