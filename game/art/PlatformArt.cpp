/*
 * Turns a platform's shape and surface tag into a coloured mesh. The tag picks a look, the look
 * picks the face colours, and the shape is built from boxes or one extruded outline, with spikes
 * or a padlock on some box looks. The look is then written into the vertex alpha before the mesh
 * is handed out. Box meshes are cached on the runtime, while a polygon is built anew on each call.
 */
#include "game/art/PlatformArt.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Color32.h"
#include "engine/render/Mesh.h"
#include "game/art/ArtPalette.h"
#include "game/art/ColorPalette.h"
#include "game/art/MeshBuilder.h"
#include "game/art/PlatformVisual.h"

namespace zorbin {

namespace {

constexpr float kUvScale = 0.5f;  // one pattern tile per two units

struct LookColors {
    Color front, top, side, lipFront, lipTop;
};

LookColors Shades(const Color& c) {
    return {c, ColorPalette::Light(c), ColorPalette::Dark(c), ColorPalette::Light(c), ColorPalette::Pale(c)};
}

// Red and blue are read from the palette current at the time of the call, so a mesh built from
// them is tied to that palette; the other looks use fixed colours.
LookColors ColorsOf(PlatformLook look) {
    using namespace ArtPalette;
    switch (look) {
        case PlatformLook::Red: return Shades(ColorPalette::Current().red);
        case PlatformLook::Blue: return Shades(ColorPalette::Current().blue);
        case PlatformLook::Neutral: return {kNeutral, kNeutralTop, kNeutralDark, kNeutralTop, kWhite};
        case PlatformLook::Deadly: return {kDeadly, kDeadlySpike, kDeadly * 0.7f, kDeadlySpike, kDeadlyGlow};
        case PlatformLook::Locked: return {kLocked, kLockedTop, kLocked * 0.75f, kLockedTop, kWhite};
    }
    return {};
}

// The spacing is stretched so whole spikes fill the edge: a width of 1.0 gives 3.1, so 3 spikes of
// 0.33, while a width of 0.1 rounds to 0 and still gets one.
void Spikes(MeshBuilder& b, float x0, float x1, float y, const LookColors& c) {
    const float width = x1 - x0;
    const int count = std::max(1, static_cast<int>(std::lround(width / 0.32f)));
    const float step = width / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float a = x0 + step * static_cast<float>(i);
        const glm::vec2 tri[] = {{a, y}, {a + step * 0.5f, y + 0.26f}, {a + step, y}};
        b.Prism(tri, -PlatformArt::kDepth * 0.4f, PlatformArt::kDepth * 0.4f, c.lipTop, c.top, c.side);
    }
}

// `z` is the platform's front face and smaller values are nearer the viewer. With z = -0.7 the
// shackle's front is at -0.75, just ahead of the overhanging lip at -0.74.
void Padlock(MeshBuilder& b, float z) {
    using namespace ArtPalette;
    const Color body(0.95f, 0.80f, 0.30f, 1.0f);
    b.Box({0, -0.02f, z - 0.04f}, {0.22f, 0.18f, 0.06f}, body);
    b.Box({-0.07f, 0.12f, z - 0.03f}, {0.04f, 0.12f, 0.04f}, kSilver);
    b.Box({0.07f, 0.12f, z - 0.03f}, {0.04f, 0.12f, 0.04f}, kSilver);
    b.Box({0, 0.17f, z - 0.03f}, {0.18f, 0.04f, 0.04f}, kSilver);
    b.Box({0, -0.03f, z - 0.075f}, {0.04f, 0.07f, 0.01f}, kInk);
}

// The look's pattern rides in every vertex's alpha byte (see ArtMaterials::Surfaces).
std::shared_ptr<Mesh> WithLayer(std::shared_ptr<Mesh> mesh, PlatformLook look) {
    std::vector<Color32> colors = mesh->Colors();
    for (Color32& c : colors) c.a = ArtMaterials::SurfaceLayer(look);
    mesh->SetColors(colors);
    return mesh;
}

std::shared_ptr<Mesh> BuildLook(const PlatformShape& shape, PlatformLook look) {
    const LookColors c = ColorsOf(look);
    MeshBuilder b;
    const float d = PlatformArt::kDepth;
    if (shape.polygon) {
        b.Prism(shape.points, -d * 0.5f, d * 0.5f, c.front, c.top, c.side, kUvScale);
        return b.Build("PlatformPolygon");
    }
    const float sx = std::max(shape.size.x, 0.01f), sy = std::max(shape.size.y, 0.01f);
    // At most 0.14 thick, but 30% of a thin platform: a height of 0.2 gets a lip of 0.06, leaving
    // 0.14 for the body.
    const float lip = std::min(0.14f, sy * 0.3f);
    const float over = 0.04f;
    if (look == PlatformLook::Deadly) {
        b.Box({0, 0, 0}, {sx, sy, d * 0.8f}, {c.front, c.top, c.side, c.side, c.side}, kUvScale);
        Spikes(b, -sx * 0.5f, sx * 0.5f, sy * 0.5f, c);
        return b.Build("PlatformDeadly");
    }
    // The body gives up the lip's height at its top, so both parts together still end at sy / 2
    // and the visible surface matches the shape's size.
    b.Box({0, -lip * 0.5f, 0}, {sx, sy - lip, d}, {c.front, c.top, c.side, c.side, c.side}, kUvScale);
    b.Box({0, sy * 0.5f - lip * 0.5f, 0}, {sx + over * 2.0f, lip, d + over * 2.0f},
          {c.lipFront, c.lipTop, c.front, c.side, c.front}, kUvScale);
    if (look == PlatformLook::Locked && sy >= 0.3f) Padlock(b, -d * 0.5f);
    return b.Build("PlatformBox");
}

}  // namespace

// Meshes of box platforms, by size, look and palette, made once per runtime: a cache kept by
// the runtime.
struct PlatformMeshCache {
    using Key = std::tuple<float, float, int, int>;
    std::map<Key, std::shared_ptr<Mesh>> meshes;
};

// Matching is exact, and a tag not listed here counts as deadly.
PlatformLook PlatformArt::LookForTag(std::string_view tag) {
    if (tag == "RedGround") return PlatformLook::Red;
    if (tag == "BlueGround") return PlatformLook::Blue;
    if (tag == "NeutralGround") return PlatformLook::Neutral;
    if (tag == "Locked") return PlatformLook::Locked;
    return PlatformLook::Deadly;
}

std::shared_ptr<Mesh> PlatformArt::BuildMesh(const PlatformShape& shape, PlatformLook look) {
    if (shape.polygon) return WithLayer(BuildLook(shape, look), look);
    auto& cache = Runtime::Current().GetOrEmplace<PlatformMeshCache>().meshes;
    // The palette index is part of the key because red and blue change with it; without it a
    // palette switch would return meshes in the old colours.
    auto& m = cache[PlatformMeshCache::Key{shape.size.x, shape.size.y, static_cast<int>(look), ColorPalette::CurrentIndex()}];
    if (!m) m = WithLayer(BuildLook(shape, look), look);
    return m;
}

PlatformVisual& PlatformArt::Decorate(GameObject& platform, const PlatformShape& shape) {
    PlatformVisual* v = platform.GetComponent<PlatformVisual>();
    if (!v) v = &platform.AddComponent<PlatformVisual>();
    v->SetShape(shape);
    return *v;
}

void PlatformArt::SetLook(GameObject& platform, const std::string& look) {
    if (PlatformVisual* v = platform.GetComponent<PlatformVisual>()) v->ShowTag(look);
}

}  // namespace zorbin
