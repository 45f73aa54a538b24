// Reversing the bytes of a word, for files written in the other byte order than this
// machine's.
#pragma once

#include <cstdint>

constexpr std::uint16_t ByteSwap(std::uint16_t v) {
    return std::uint16_t((v >> 8) | (v << 8));
}
constexpr std::int16_t ByteSwap(std::int16_t v) {
    return std::int16_t(ByteSwap(std::uint16_t(v)));
}
constexpr std::uint32_t ByteSwap(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}
