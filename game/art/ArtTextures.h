#pragma once

#include <memory>

namespace zorbin {

class Texture;

// Procedural textures, drawn once on first use and shared. The pattern textures are grey
// (multiplied with a surface's colour) and repeat; the sky textures hold whole skies.
class ArtTextures final {
public:
    static std::shared_ptr<Texture> Stripes();    // diagonal bands: red surfaces
    static std::shared_ptr<Texture> Dots();       // round spots: blue surfaces
    static std::shared_ptr<Texture> Stone();      // soft blocks: neutral surfaces
    static std::shared_ptr<Texture> Hazard();     // zig-zag: deadly surfaces
    static std::shared_ptr<Texture> Hatch();      // cross-hatching: locked surfaces
    // One array texture of the surface patterns, layer by layer: stripes, dots, stone, hazard,
    // hatch, then plain white (kSurfaceWhite) for surfaces wearing only their colours. Each
    // layer holds the texels of its own texture, filtered and wrapped alike.
    static std::shared_ptr<Texture> Surfaces();
    static constexpr int kSurfaceWhite = 5;
    static std::shared_ptr<Texture> Checker();    // the finish banner
    static std::shared_ptr<Texture> BlobShadow(); // soft round shadow (red channel)
    static std::shared_ptr<Texture> SoftDot();    // round particle
    static std::shared_ptr<Texture> OceanSky();
    static std::shared_ptr<Texture> JungleSky();
};

}  // namespace zorbin
