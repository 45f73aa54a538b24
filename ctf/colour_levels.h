// How the pictures turn values into 8-bit levels.
#pragma once

#include <cstdint>

// 255 * f rounded to the nearest level, halves up; f at or below 0 (and NaN) gives 0, at or
// above 1 gives 255.
std::uint8_t ByteLevel(double f);

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The diverging map of a CTF value T: linear over -2..2, blue (0, 0, 255) at -2 and below,
// white at 0, red (255, 0, 0) at 2 and above; the fading channels are ByteLevel(1 - |T|/2).
// NaN, a value of no sign, is white.
Rgb DivergingColour(double t);
