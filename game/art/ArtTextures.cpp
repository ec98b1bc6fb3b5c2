/*
 * Draws the game's textures in code instead of loading images. Paint calls a lambda once per texel
 * and stores its colour as bytes; Surfaces instead copies five finished patterns into the layers
 * of one array texture, and both skies share SkyPixel. Each result sits in a function-local
 * static, so the first call paints it and later calls hand out the same texture: a change made
 * through one pointer shows for every user. The repeating patterns fit a whole number of periods
 * into u and v from 0 to 1, which lets the tiles meet without a seam.
 */
#include "game/art/ArtTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/glm.hpp>
#include <stb/stb_perlin.h>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace zorbin {

namespace {

// Eases from 0 at e0 to 1 at e1 with a flat slope at both ends. The edges may be given in falling
// order: Smooth(1.0f, 0.95f, x) is 0 at x = 1 and 1 from 0.95 down. They must differ, since their
// difference is the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Fills an RGBA texture from f(u, v) with u, v in 0..1 at texel centres (v = 0 bottom).
std::shared_ptr<Texture> Paint(const char* name, int w, int h, TextureWrap wrap,
                               const std::function<Color(float u, float v)>& f) {
    auto t = std::make_shared<Texture>(w, h, TextureFormat::RGBA8);
    t->SetName(name);
    t->SetWrap(wrap);
    auto& px = t->Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = f((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
            // Rows are stored bottom first, four bytes per texel: in a 64 wide texture, x = 2, y =
            // 1 starts at byte (64 + 2) * 4 = 264.
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            px[i] = Byte(c.r);
            px[i + 1] = Byte(c.g);
            px[i + 2] = Byte(c.b);
            px[i + 3] = Byte(c.a);
        }
    t->MarkDirty();
    return t;
}

Color Grey(float g) { return {g, g, g, 1.0f}; }

}  // namespace

std::shared_ptr<Texture> ArtTextures::Stripes() {
    static auto t = Paint("Stripes", 64, 64, TextureWrap::Repeat, [](float u, float v) {
        // Two bands per tile along the diagonal, with soft edges.
        const float s = std::fmod(u + v, 0.5f) / 0.5f;
        // The band is full for s from 0.5 to 0.92 and fades to nothing at 1, where s wraps back to
        // 0, so no hard edge shows at the wrap. u + v grows by 1 across a tile, exactly two
        // periods of 0.5.
        const float band = Smooth(0.42f, 0.5f, s) - Smooth(0.92f, 1.0f, s);
        // Deep enough to survive the far blur and the battery saver's smaller targets.
        return Grey(0.62f + 0.38f * band);
    });
    return t;
}

std::shared_ptr<Texture> ArtTextures::Dots() {
    static auto t = Paint("Dots", 64, 64, TextureWrap::Repeat, [](float u, float v) {
        // Two spots per tile on a staggered grid.
        auto spot = [](float x, float y) {
            // A spot is full out to 0.15 and gone at 0.19. Its centre lies 0.25 from the nearest
            // tile edges, so a larger radius must stay below that or rely on the copies below.
            const float d = std::sqrt(x * x + y * y);
            return 1.0f - Smooth(0.15f, 0.19f, d);
        };
        float s = spot(u - 0.25f, v - 0.25f);
        s = std::max(s, spot(u - 0.75f, v - 0.75f));
        // The last four calls are the same two spots shifted by one tile, such as (0.25, 0.25) at
        // (1.25, 0.25), for spots that would reach over an edge.
        s = std::max(s, spot(u - 0.75f, v + 0.25f));
        s = std::max(s, spot(u + 0.25f, v - 0.75f));
        s = std::max(s, spot(u - 1.25f, v - 0.25f));
        s = std::max(s, spot(u - 0.25f, v - 1.25f));
        return Grey(0.66f + 0.34f * s);
    });
    return t;
}

std::shared_ptr<Texture> ArtTextures::Stone() {
    static auto t = Paint("Stone", 64, 64, TextureWrap::Repeat, [](float u, float v) {
        // Offset blocks with thin joints and a little grain.
        const float row = std::floor(v * 2.0f);
        // Two blocks per row, with the upper row shifted by half a block. At u = 0.25 the lower
        // row gives x = 0.5, mid-block, and the upper row x = 0, a joint.
        const float x = std::fmod(u * 2.0f + row * 0.5f, 1.0f);
        const float y = std::fmod(v * 2.0f, 1.0f);
        // The smallest of the four ramps wins, so joint falls to 0 at whichever block edge is near
        // and is 1 inside the block.
        const float joint = std::min({Smooth(0.0f, 0.05f, x), Smooth(1.0f, 0.95f, x), Smooth(0.0f, 0.06f, y),
                                      Smooth(1.0f, 0.94f, y)});
        // The noise runs over 8 cells and wraps after 8, which makes the grain repeat with the
        // tile; the two numbers must change together, and stb_perlin wants a power of two for the
        // wrap.
        const float grain = stb_perlin_noise3(u * 8.0f, v * 8.0f, 0.5f, 8, 8, 0) * 0.04f;
        return Grey(0.86f + 0.12f * joint + grain);
    });
    return t;
}

std::shared_ptr<Texture> ArtTextures::Hazard() {
    static auto t = Paint("Hazard", 64, 64, TextureWrap::Repeat, [](float u, float v) {
        // A triangle wave between 0 and 0.25 with two teeth per tile: 0.25 at u = 0, 0 at u =
        // 0.25.
        const float zig = std::abs(std::fmod(u * 2.0f, 1.0f) - 0.5f) * 0.5f;
        // fmod keeps the sign of its input, so adding 1, a whole number of periods, keeps the
        // value positive without moving the pattern.
        const float y = std::fmod(v - zig + 1.0f, 0.5f) / 0.5f;
        const float line = Smooth(0.35f, 0.42f, y) - Smooth(0.58f, 0.65f, y);
        // Off the line this is a plain 0.85 grey. On it, red and blue pass 1 and are clamped by
        // Byte while green ends near 0.65, so the line carries a tint of its own.
        return Color(1.0f, 1.0f - 0.55f * line, 1.0f - 0.2f * line, 1.0f) * (0.85f + 0.6f * line);
    });
    return t;
}

std::shared_ptr<Texture> ArtTextures::Hatch() {
    static auto t = Paint("Hatch", 64, 64, TextureWrap::Repeat, [](float u, float v) {
        const float a = std::fmod(u + v, 0.25f) / 0.25f;
        const float b = std::fmod(u - v + 1.0f, 0.25f) / 0.25f;
        // Taking the nearer of a and 1 - a measures the distance to a line from both sides, so the
        // lines stay centred where the period wraps. The stronger of the two directions wins,
        // which keeps crossings no darker than single lines.
        const float l = std::max(1.0f - Smooth(0.0f, 0.12f, std::min(a, 1.0f - a)),
                                 1.0f - Smooth(0.0f, 0.12f, std::min(b, 1.0f - b)));
        return Grey(0.95f - 0.25f * l);
    });
    return t;
}

std::shared_ptr<Texture> ArtTextures::Surfaces() {
    static auto t = [] {
        // The order here is the layer order, and surfaces pick their pattern by that index, so a
        // new pattern goes before the white layer and kSurfaceWhite moves up with it.
        const std::shared_ptr<Texture> layers[] = {Stripes(), Dots(), Stone(), Hazard(), Hatch()};
        auto a = std::make_shared<Texture>(64, 64, kSurfaceWhite + 1, TextureFormat::RGBA8);
        a->SetName("Surfaces");
        a->SetWrap(TextureWrap::Repeat);
        auto& px = a->Pixels();
        // Each source must be 64 x 64 RGBA8 like the array, as its whole pixel buffer is copied to
        // the start of layer i, at bytes * i.
        const size_t bytes = a->LayerBytes();
        for (size_t i = 0; i < std::size(layers); ++i)
            std::copy(layers[i]->Pixels().begin(), layers[i]->Pixels().end(), px.begin() + static_cast<std::ptrdiff_t>(bytes * i));
        std::fill(px.begin() + static_cast<std::ptrdiff_t>(bytes * kSurfaceWhite), px.end(), uint8_t{255});
        a->MarkDirty();
        return a;
    }();
    return t;
}

std::shared_ptr<Texture> ArtTextures::Checker() {
    static auto t = [] {
        auto tex = Paint("Checker", 32, 32, TextureWrap::Repeat, [](float u, float v) {
            // True where exactly one coordinate is in its lower half, which gives a 2 x 2 board
            // per tile. The edges are not softened, and point filtering keeps them hard when
            // magnified.
            const bool on = (u < 0.5f) != (v < 0.5f);
            return on ? Grey(0.12f) : Grey(1.0f);
        });
        tex->SetFilter(TextureFilter::Point);
        return tex;
    }();
    return t;
}

std::shared_ptr<Texture> ArtTextures::BlobShadow() {
    static auto t = Paint("BlobShadow", 64, 64, TextureWrap::Clamp, [](float u, float v) {
        // Scaled so that d is 1 at the middle of each side. The shadow ends at 0.95, before the
        // outermost texels, so clamping repeats zeros beyond the border.
        const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
        const float s = 1.0f - Smooth(0.2f, 0.95f, d);
        return Color(s, s, s, s);
    });
    return t;
}

std::shared_ptr<Texture> ArtTextures::SoftDot() {
    static auto t = Paint("SoftDot", 64, 64, TextureWrap::Clamp, [](float u, float v) {
        const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
        const float a = 1.0f - Smooth(0.55f, 1.0f, d);
        // The colour stays white even where alpha is 0; a darker colour there would bleed into the
        // rim when texels are filtered.
        return Color(1, 1, 1, a);
    });
    return t;
}

namespace {

// A sky: vertical gradient, a sun glow and soft clouds.
Color SkyPixel(float u, float v, Color top, Color horizon, Color sun, glm::vec2 sunAt, float clouds, float seed) {
    const float h = Smooth(0.0f, 1.0f, v);
    Color c = Color::Lerp(horizon, top, std::pow(h, 0.8f));
    // The sky textures are twice as wide as they are high, so doubling dx makes the glow round in
    // texels. The disc's 0.25 undoes the doubling and measures in plain u and v.
    const float dx = (u - sunAt.x) * 2.0f, dy = v - sunAt.y;
    const float glow = std::exp(-(dx * dx + dy * dy) * 18.0f);
    const float disc = 1.0f - Smooth(0.035f, 0.045f, std::sqrt(dx * dx * 0.25f + dy * dy));
    c = Color::Lerp(c, sun, std::clamp(glow * 0.6f + disc, 0.0f, 1.0f));
    // The seed is the third noise coordinate, so each sky cuts its clouds from a different slice
    // of the same noise.
    const float n = stb_perlin_fbm_noise3(u * 6.0f, v * 3.0f, seed, 2.0f, 0.5f, 4);
    // Clouds fade in between v = 0.25 and 0.55 and out again from 0.85, leaving the horizon and
    // the top edge clear.
    const float cloud = Smooth(0.05f, 0.45f, n) * clouds * Smooth(0.25f, 0.55f, v) * (1.0f - Smooth(0.85f, 1.0f, v));
    c = Color::Lerp(c, Color(1, 1, 1, 1), cloud * 0.8f);
    c.a = 1.0f;
    return c;
}

}  // namespace

std::shared_ptr<Texture> ArtTextures::OceanSky() {
    static auto t = Paint("OceanSky", 256, 128, TextureWrap::Clamp, [](float u, float v) {
        return SkyPixel(u, v, Color(0.22f, 0.52f, 0.92f), Color(0.84f, 0.94f, 1.0f), Color(1.0f, 0.98f, 0.88f),
                        {0.72f, 0.62f}, 1.0f, 1.3f);
    });
    return t;
}

std::shared_ptr<Texture> ArtTextures::JungleSky() {
    static auto t = Paint("JungleSky", 256, 128, TextureWrap::Clamp, [](float u, float v) {
        return SkyPixel(u, v, Color(0.16f, 0.58f, 0.58f), Color(0.98f, 0.93f, 0.66f), Color(1.0f, 0.90f, 0.60f),
                        {0.30f, 0.50f}, 0.6f, 7.7f);
    });
    return t;
}

}  // namespace zorbin
