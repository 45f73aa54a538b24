// The soak's random choices: a small generator whose sequence depends on the seed alone,
// whatever the standard library, so that a seed replays the same run everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SoakRandom {
  public:
    explicit SoakRandom(std::uint64_t seed) : state_(seed) {}

    // splitmix64
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 to count - 1.
    int Below(int count) { return count <= 0 ? 0 : static_cast<int>(Next() % unsigned(count)); }
    // low to high, both included.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool OneIn(int count) { return Below(count) == 0; }
    template <typename T> const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }

  private:
    std::uint64_t state_;
};
