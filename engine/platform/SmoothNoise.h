#pragma once

namespace zorbin {

// Smooth (gradient) noise for effects: camera shake, drifting scenery, flicker. Deterministic for
// the same arguments; repeats every 256 units.
class SmoothNoise final {
public:
    // Perlin noise in about -1..1.
    static float Noise(float x, float y = 0.0f, float z = 0.0f, int seed = 0);
    // 0..1, like the classic PerlinNoise(x, y) of game engines: 0.5 at integer lattice points.
    static float Noise01(float x, float y);
    // Fractal sum of octaves (lacunarity 2, gain 0.5), about -1..1.
    static float Fractal(float x, float y, float z, int octaves);
};

}  // namespace zorbin
