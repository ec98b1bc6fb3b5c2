/*
 * Expands a 32-bit seed into four state words and derives every number from NextUInt, so equal
 * seeds and equal calls give equal sequences.
 */
#include "engine/core/Random.h"

namespace zorbin {

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}
}  // namespace

void Random::InitState(uint32_t seed) {
    uint64_t x = seed;
    for (auto& s : _s) s = SplitMix(x);
}

uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    const uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

// The top 24 bits fit a float exactly; the largest result is 16777215/16777216, still below 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

int Random::Range(int min, int maxExclusive) {
    // An empty range uses up no draw, so the sequence does not advance.
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Scales the draw by the span and keeps the high half: Range(1, 7) has span 6, and a draw of
    // 0x80000000 gives 1 + 3 = 4.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

float Random::Range(float min, float max) {
    const float v = static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * v;
}

Random& Random::Global() {
    static Random global(1);
    return global;
}

}  // namespace zorbin
