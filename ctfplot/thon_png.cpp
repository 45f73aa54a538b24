#include "ctfplot/thon_png.h"

#include <cstddef>

#include "image/png_encoder.h"

std::string ThonPng(const GreyPicture& picture) {
    return EncodePng(picture.width, picture.height, [&](int first, int count, std::uint8_t* out) {
        const std::size_t start = std::size_t(first) * picture.width;
        const std::size_t end = start + std::size_t(count) * picture.width;
        for (std::size_t i = start; i < end; ++i) {
            const std::uint8_t grey = picture.grey[i];
            *out++ = grey;
            *out++ = grey;
            *out++ = grey;
            *out++ = 0;
        }
    });
}
