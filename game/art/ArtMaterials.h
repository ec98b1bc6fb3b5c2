#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zorbin {

class Material;
class Mesh;

// How a platform looks; in the order of the patterns' layers in ArtTextures::Surfaces().
enum class PlatformLook { Red, Blue, Neutral, Deadly, Locked };

// The shared materials of the procedural art, made once per runtime (a new runtime gets
// fresh ones, so a test never sees another test's changes).
class ArtMaterials final {
public:
    // Platforms of every look and the vertex-coloured props (coins, crystals, pickups,
    // checkpoints, eyes, feet) share one material over ArtTextures::Surfaces(), so all of them
    // in view are one draw: a mesh's colour alpha byte picks its pattern (SurfaceLayer), and
    // props, whose alpha is 255, read the white layer.
    static std::shared_ptr<Material> Surfaces();
    static std::shared_ptr<Material> Platform() { return Surfaces(); }
    static std::shared_ptr<Material> Props() { return Surfaces(); }
    static uint8_t SurfaceLayer(PlatformLook look) { return static_cast<uint8_t>(look); }
    // The alpha byte of unlit surfaces (see "Zorbin/LitArray"): white, without sun or sky light.
    static constexpr uint8_t kUnlitSurface = 254;
    // Marks every vertex of `mesh` unlit, for the scenery; returns it.
    static std::shared_ptr<Mesh> Unlit(std::shared_ptr<Mesh> mesh);
    // The zorbin's body: white, tinted through "_Color" on the renderer's own copy.
    static std::shared_ptr<Material> Body();
    static std::shared_ptr<Material> FinishBanner();
    // The zorbin's rim: the surfaces' material; its mesh is unlit and turned inside out.
    static std::shared_ptr<Material> Outline() { return Surfaces(); }
    // See-through, vertex-coloured (switch gates, areas, the trail): the alpha particles'
    // material, for meshes marked by GlassMesh, so both draw as one batch.
    static std::shared_ptr<Material> Glass() { return Particles(); }
    // Marks every vertex of `mesh` as glass (u from 2, see "Zorbin/GlassParticles"); returns it.
    static std::shared_ptr<Mesh> GlassMesh(std::shared_ptr<Mesh> mesh);
    static constexpr float kGlassU = 2.0f;
    // See-through and vertex-coloured for meshes of other looks (the ghost's figure).
    static std::shared_ptr<Material> SeeThrough();
    // Vertex-coloured and unlit (mountains, clouds): the surfaces' material, drawn with them,
    // for meshes marked Unlit.
    static std::shared_ptr<Material> Scenery() { return Surfaces(); }
    static std::shared_ptr<Material> Water();
    // The sky backdrop: the surfaces' material, for meshes marked by Backdrop, showing the
    // texture set as kBackdropTex (the ocean sky unless a SkyPicker chose another).
    static std::shared_ptr<Material> Sky() { return Surfaces(); }
    static constexpr const char* kBackdropTex = "_BackdropTex";
    static constexpr uint8_t kBackdropSurface = 253;
    // Marks every vertex of `mesh` as backdrop; returns it.
    static std::shared_ptr<Mesh> Backdrop(std::shared_ptr<Mesh> mesh);
    static std::shared_ptr<Material> Particles();
    static std::shared_ptr<Material> ParticlesAdditive();
    static std::shared_ptr<Material> BlobShadow();
    static std::shared_ptr<Material> MainEffect();

private:
    static std::shared_ptr<Material>& Slot(const std::string& key);
};

}  // namespace zorbin
