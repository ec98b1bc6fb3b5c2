/*
 * Makes each shared material when it is first asked for and returns the same object from then on,
 * so a change to it shows on everything drawn with it. Slot finds its place in a cache that
 * belongs to the current runtime. The mesh helpers do not touch materials: they write marker
 * values into a mesh's vertices, by which surfaces sharing one material are told apart.
 */
#include "game/art/ArtMaterials.h"

#include <map>

#include "engine/core/Runtime.h"
#include "engine/render/Color32.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "game/art/ArtTextures.h"
#include "game/art/GameShaders.h"

namespace zorbin {

namespace {

std::shared_ptr<Material> Make(const char* shader, const char* name) {
    // The game's shaders must be registered before they can be found by name.
    GameShaders::EnsureRegistered();
    return std::make_shared<Material>(Shader::Find(shader), name);
}

}  // namespace

// Materials are made once per runtime: a cache kept by the runtime.
struct ArtMaterialCache {
    std::map<std::string, std::shared_ptr<Material>> materials;
};

// A key not seen before yields an empty pointer, which the caller fills through the reference.
// Later additions do not move a map's entries, so that reference stays good. Two materials must
// not share a key, or the second would get the first one's object.
std::shared_ptr<Material>& ArtMaterials::Slot(const std::string& key) {
    return Runtime::Current().GetOrEmplace<ArtMaterialCache>().materials[key];
}

std::shared_ptr<Material> ArtMaterials::Surfaces() {
    auto& m = Slot("Surfaces");
    if (!m) {
        m = Make("Zorbin/LitArray", "Surfaces");
        m->SetMainTexture(ArtTextures::Surfaces());
        // Set here so that backdrop meshes have a sky from the start.
        m->SetTexture(kBackdropTex, ArtTextures::OceanSky());
    }
    return m;
}

std::shared_ptr<Material> ArtMaterials::Body() {
    auto& m = Slot("Body");
    if (!m) m = Make("Zorbin/Lit", "ZorbinBody");
    return m;
}

std::shared_ptr<Material> ArtMaterials::FinishBanner() {
    auto& m = Slot("FinishBanner");
    if (!m) {
        m = Make("Zorbin/Lit", "FinishBanner");
        m->SetMainTexture(ArtTextures::Checker());
    }
    return m;
}

std::shared_ptr<Material> ArtMaterials::SeeThrough() {
    auto& m = Slot("SeeThrough");
    if (!m) m = Make("Zorbin/UnlitTransparent", "SeeThrough");
    return m;
}

std::shared_ptr<Mesh> ArtMaterials::GlassMesh(std::shared_ptr<Mesh> mesh) {
    // Replaces whatever UVs the mesh had, one for one. A mesh without UVs comes back unmarked.
    std::vector<glm::vec2> uv(mesh->UVs().size(), glm::vec2(kGlassU, 0.0f));
    mesh->SetUVs(uv);
    return mesh;
}

// Changes the given mesh itself and keeps its red, green and blue; only alpha becomes 253. A mesh
// without vertex colours stays unmarked.
std::shared_ptr<Mesh> ArtMaterials::Backdrop(std::shared_ptr<Mesh> mesh) {
    std::vector<Color32> colors = mesh->Colors();
    for (Color32& c : colors) c.a = kBackdropSurface;
    mesh->SetColors(colors);
    return mesh;
}

std::shared_ptr<Mesh> ArtMaterials::Unlit(std::shared_ptr<Mesh> mesh) {
    std::vector<Color32> colors = mesh->Colors();
    // Uses the same byte as Backdrop, so a mesh can carry only one of the two marks and the last
    // call wins.
    for (Color32& c : colors) c.a = kUnlitSurface;
    mesh->SetColors(colors);
    return mesh;
}

std::shared_ptr<Material> ArtMaterials::Water() {
    auto& m = Slot("Water");
    if (!m) m = Make("Zorbin/Water", "Water");
    return m;
}

// Also what Glass() returns, so a change made for particles shows on glass as well.
std::shared_ptr<Material> ArtMaterials::Particles() {
    auto& m = Slot("Particles");
    if (!m) {
        m = Make("Zorbin/GlassParticles", "Particles");
        m->SetMainTexture(ArtTextures::SoftDot());
    }
    return m;
}

std::shared_ptr<Material> ArtMaterials::ParticlesAdditive() {
    auto& m = Slot("ParticlesAdditive");
    if (!m) {
        m = Make("Zorbin/ParticlesAdditive", "ParticlesAdditive");
        m->SetMainTexture(ArtTextures::SoftDot());
    }
    return m;
}

std::shared_ptr<Material> ArtMaterials::BlobShadow() {
    auto& m = Slot("BlobShadow");
    if (!m) {
        m = Make("Zorbin/ProjectorMultiply", "BlobShadow");
        // This texture is set under its own name, not as the main texture.
        m->SetTexture("_ShadowTex", ArtTextures::BlobShadow());
    }
    return m;
}

std::shared_ptr<Material> ArtMaterials::MainEffect() {
    auto& m = Slot("MainEffect");
    if (!m) m = Make("Zorbin/MainEffect", "MainEffect");
    return m;
}

}  // namespace zorbin
