#pragma once

#include <cstdint>

namespace zorbin {

// Small, fast, seedable generator (xoshiro128**). The simulation draws only from seeded
// instances so a replay reproduces a run bit for bit; effects keep their own instance.
class Random final {
public:
    explicit Random(uint32_t seed = 1) { InitState(seed); }

    void InitState(uint32_t seed);
    uint32_t NextUInt();
    // [0, 1)
    float Value();
    // [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // [min, max]
    float Range(float min, float max);

    // The game-wide generator for code without its own (seeded per level by the game).
    static Random& Global();

private:
    uint32_t _s[4];
};

}  // namespace zorbin
