/*
 * Forwards to stb_perlin, adding a remap to 0..1 and a minimum of one octave.
 */
#include "engine/platform/SmoothNoise.h"

#include <stb/stb_perlin.h>

#include <algorithm>

namespace zorbin {

float SmoothNoise::Noise(float x, float y, float z, int seed) {
    return stb_perlin_noise3_seed(x, y, z, 0, 0, 0, seed);
}

float SmoothNoise::Noise01(float x, float y) {
    // Noise of -0.5 gives 0.25; the clamp catches values slightly beyond -1..1.
    return std::clamp(0.5f + 0.5f * stb_perlin_noise3(x, y, 0.0f, 0, 0, 0), 0.0f, 1.0f);
}

float SmoothNoise::Fractal(float x, float y, float z, int octaves) {
    return stb_perlin_fbm_noise3(x, y, z, 2.0f, 0.5f, std::max(1, octaves));
}

}  // namespace zorbin
