/*
 * Maps CTF values to colours by fading two channels through ByteLevel, whose clamping also covers
 * values beyond -2 and 2.
 */
#include "ctf/colour_levels.h"

#include <cmath>

std::uint8_t ByteLevel(double f) {
    // The negated test also catches NaN, which must not reach the cast.
    if (!(f > 0)) return 0;
    if (f >= 1) return 255;
    return static_cast<std::uint8_t>(std::floor(255 * f + 0.5));
}

Rgb DivergingColour(double t) {
    if (std::isnan(t)) return {255, 255, 255};
    const std::uint8_t fading = ByteLevel(1 - std::fabs(t) / 2);
    if (t < 0) return {fading, fading, 255};
    return {255, fading, fading};
}
