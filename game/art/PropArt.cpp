/*
 * Builds the meshes of pickups, level markers and scenery out of coloured primitives, and attaches
 * them to objects. Props with a fixed form go through a per-runtime cache: the public method names
 * a slot and a maker function, and the maker runs when the slot is still empty. Markers that
 * depend on a size, colour or force are built afresh on each call, so a caller that wants to share
 * one has to keep it. The viewer looks from -z, which is why details on a front face sit at
 * slightly smaller z than what they cover.
 */
#include "game/art/PropArt.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtPalette.h"
#include "game/art/ColorPalette.h"
#include "game/art/MeshBuilder.h"

namespace zorbin {

namespace {

}  // namespace

// Meshes are made once per runtime and shared by every instance: a cache kept by the runtime.
struct PropMeshCache {
    // One slot per index passed to Once, 0 to 9. Another cached prop needs its own index and a
    // larger array, as the index is not range-checked.
    std::array<std::shared_ptr<Mesh>, 10> meshes;
};

namespace {

// The index alone identifies the mesh, so two makers sharing one would both yield whichever mesh
// was made first.
template <typename F>
std::shared_ptr<Mesh> Once(size_t which, F make) {
    std::shared_ptr<Mesh>& slot = Runtime::Current().GetOrEmplace<PropMeshCache>().meshes[which];
    if (!slot) slot = make();
    return slot;
}

// Walks counter-clockwise from the top, alternating outer and inner radius. With 5 points it gives
// 10 corners 36 degrees apart, the first at (0, outer). The result is concave, which Prism
// accepts.
std::vector<glm::vec2> Star(float outer, float inner, int points) {
    std::vector<glm::vec2> s;
    for (int i = 0; i < points * 2; ++i) {
        const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        s.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return s;
}

std::shared_ptr<Mesh> MakeCoin() {
    using namespace ArtPalette;
    MeshBuilder b;
    // A bright rim: seen edge-on at half resolution it must not break into dark specks.
    b.Cylinder({0, 0, 0}, 0.24f, 0.07f, kGoldDark, Color(1.0f, 0.78f, 0.2f), 28);
    // The cylinder's cap lies at z = -0.035, so the ring and disc sit 0.001 in front of it to
    // avoid fighting over the same depth. They meet at radius 0.19 without overlapping.
    b.Disc({0, 0, -0.036f}, 0.19f, 0.246f, kGold, 28);
    b.Disc({0, 0, -0.036f}, 0.0f, 0.19f, Color(0.96f, 0.68f, 0.12f), 28);
    const auto star = Star(0.13f, 0.055f, 5);
    // The star's rear end at -0.03 is sunk behind the cap at -0.035, so no gap shows beneath it.
    b.Prism(star, -0.05f, -0.03f, Color(1.0f, 0.93f, 0.55f), kGold, kGold);
    // The back shows the same face, for the mirror and for spins.
    b.SetTransform({0, 0, 0}, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    // The half turn about y carries z = -0.036 to +0.036, so the front's numbers are reused
    // unchanged. The star looks the same after the flip because it is symmetric from left to
    // right.
    b.Disc({0, 0, -0.036f}, 0.19f, 0.246f, kGold, 28);
    b.Disc({0, 0, -0.036f}, 0.0f, 0.19f, Color(0.96f, 0.68f, 0.12f), 28);
    b.Prism(star, -0.05f, -0.03f, Color(1.0f, 0.93f, 0.55f), kGold, kGold);
    return b.Build("Coin");
}

std::shared_ptr<Mesh> MakeCrystal() {
    using namespace ArtPalette;
    MeshBuilder b;
    // Flat-shaded facets: a crown of six around a girdle, a longer pavilion below.
    const int n = 6;
    const glm::vec3 top(0, 0.27f, 0), bottom(0, -0.27f, 0);
    std::vector<glm::vec3> girdle;
    for (int i = 0; i < n; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
        girdle.push_back({std::cos(a) * 0.18f, 0.06f, std::sin(a) * 0.18f});
    }
    // The modulo joins the last girdle point to the first. The tones alternate by parity, so the
    // number of sides must be even or two neighbours at the seam would share a tone.
    for (int i = 0; i < n; ++i) {
        const glm::vec3 a = girdle[static_cast<size_t>(i)], c = girdle[static_cast<size_t>((i + 1) % n)];
        const Color up = i % 2 ? kCrystal : Color::Lerp(kCrystal, kWhite, 0.35f);
        const Color down = i % 2 ? kCrystalDeep : Color::Lerp(kCrystalDeep, kCrystal, 0.4f);
        for (auto [apex, col] : {std::pair{top, up}, std::pair{bottom, down}}) {
            glm::vec3 nrm = glm::normalize(glm::cross(c - a, apex - a));
            // The cross product's sign differs between upper and lower facets. The gem is convex
            // and encloses the origin, so a facet's centre points outward and tells which way the
            // normal must face.
            if (glm::dot(nrm, (a + c + apex) / 3.0f) < 0.0f) nrm = -nrm;
            // Vertices are not shared between facets; sharing them would blend the normals and
            // lose the hard edges.
            const uint32_t ia = b.Vertex(a, nrm, col), ic = b.Vertex(c, nrm, col), ip = b.Vertex(apex, nrm, col);
            b.Triangle(ia, ic, ip);
        }
    }
    return b.Build("Crystal");
}

std::shared_ptr<Mesh> MakeBolt() {
    using namespace ArtPalette;
    MeshBuilder b;
    const glm::vec2 bolt[] = {{0.06f, 0.32f}, {-0.16f, -0.02f}, {-0.02f, -0.02f}, {-0.08f, -0.32f},
                              {0.16f, 0.04f}, {0.02f, 0.04f},   {0.12f, 0.32f}};
    // The bolt is thicker than the plate added next, which spans z = -0.005 to 0.045, so it stands
    // out on both sides: by 0.055 in front and 0.015 behind.
    b.Prism(bolt, -0.06f, 0.06f, kBolt, Color(1.0f, 0.97f, 0.6f), kGoldDark);
    b.Cylinder({0, 0, 0.02f}, 0.34f, 0.05f, Color(0.30f, 0.22f, 0.55f), Color(0.22f, 0.16f, 0.42f), 28);
    return b.Build("Bolt");
}

std::shared_ptr<Mesh> MakeSkate() {
    using namespace ArtPalette;
    MeshBuilder b;
    // Two half circles of radius 0.035, centred at x = 0.30 and x = -0.30, make one
    // counter-clockwise outline. The long straight edges are simply the joins between them, and
    // the deck comes out 0.67 long.
    std::vector<glm::vec2> deck;
    for (int i = 0; i <= 8; ++i) {  // rounded ends, seen from the side
        const float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 8.0f;
        deck.push_back({0.30f + std::cos(a) * 0.035f, std::sin(a) * 0.035f});
    }
    for (int i = 0; i <= 8; ++i) {
        const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 8.0f;
        deck.push_back({-0.30f + std::cos(a) * 0.035f, std::sin(a) * 0.035f});
    }
    b.Prism(deck, -0.1f, 0.1f, kSkateDeck, Color(0.25f, 0.22f, 0.25f), kSkateDeck * 0.8f);
    // The wheels' tops reach -0.08 + 0.045 = -0.035, exactly the deck's underside. In z they
    // extend to 0.11, a little past the deck's edge at 0.1.
    for (float x : {-0.2f, 0.2f})
        for (float z : {-0.09f, 0.09f}) b.Cylinder({x, -0.08f, z}, 0.045f, 0.04f, kWhite, kInk, 14);
    return b.Build("Skate");
}

// MeshBuilder's cylinders run along z; scenery stands them up.
const glm::quat kUpright = glm::angleAxis(-glm::half_pi<float>(), glm::vec3(1, 0, 0));

std::shared_ptr<Mesh> MakeBuoy() {
    using namespace ArtPalette;
    MeshBuilder b;
    const Color white(0.95f, 0.95f, 0.92f);
    const Color dark = kRedDark;
    // Bands from the waterline up: red hull, white belt, red cap.
    b.SetTransform({0, 0.10f, 0}, kUpright);
    // Stood upright, a cylinder's depth becomes its height. The hull spans y = -0.05 to 0.25, the
    // belt 0.25 to 0.41 and the cap 0.41 to 0.55, so changing one band's depth means moving the
    // bands above it.
    b.Cylinder({0, 0, 0}, 0.30f, 0.30f, kRed, kRed, 18);
    b.SetTransform({0, 0.33f, 0}, kUpright);
    b.Cylinder({0, 0, 0}, 0.24f, 0.16f, white, white, 18);
    b.SetTransform({0, 0.48f, 0}, kUpright);
    b.Cylinder({0, 0, 0}, 0.19f, 0.14f, kRed, dark, 18);
    b.ResetTransform();
    // The mast is given in plain object space, so the upright transform must be reset first. It
    // starts at 0.54, just inside the cap, and ends at 0.90 inside the lamp.
    b.Box({0, 0.72f, 0}, {0.05f, 0.36f, 0.05f}, kInk);
    b.Sphere({0, 0.94f, 0}, glm::vec3(0.09f), Color(1.0f, 0.86f, 0.35f), 10, 6);
    return b.Build("Buoy");
}

std::shared_ptr<Mesh> MakeLantern() {
    using namespace ArtPalette;
    MeshBuilder b;
    const Color wood(0.52f, 0.34f, 0.20f);
    b.Box({0, 0.02f, 0}, {0.56f, 0.08f, 0.56f}, {wood, Color::Lerp(wood, kWhite, 0.2f), wood * 0.8f, wood, wood});
    const Color paper(1.0f, 0.62f, 0.22f);
    b.Sphere({0, 0.34f, 0}, {0.19f, 0.25f, 0.19f}, paper, 14, 8);
    b.SetTransform({0, 0.61f, 0}, kUpright);
    // The two dark collars cover the paper globe's top at 0.59 and bottom at 0.09.
    b.Cylinder({0, 0, 0}, 0.09f, 0.05f, kInk, kInk, 12);
    b.SetTransform({0, 0.09f, 0}, kUpright);
    b.Cylinder({0, 0, 0}, 0.11f, 0.04f, kInk, kInk, 12);
    return b.Build("Lantern");
}

std::shared_ptr<Mesh> MakeLanternGlow() {
    MeshBuilder b;
    const Color warm(1.0f, 0.70f, 0.30f, 0.55f);
    // The corners run clockwise as seen from -z, and the UVs cover 0 to 1 once. The quad is
    // centred on its own origin, not at the lantern's height, so whoever places it supplies the
    // offset.
    b.Quad({-0.55f, -0.55f, 0}, {-0.55f, 0.55f, 0}, {0.55f, 0.55f, 0}, {0.55f, -0.55f, 0}, warm, {0, 0}, {0, 1},
           {1, 1}, {1, 0});
    return b.Build("LanternGlow");
}

std::shared_ptr<Mesh> MakeWindmillTower() {
    using namespace ArtPalette;
    MeshBuilder b;
    // A low rock under the tower.
    const Color rock(0.50f, 0.50f, 0.54f);
    // The rock's top is at -0.15 + 0.55 = 0.40, which buries the tower's foot at y = 0.
    b.Sphere({0, -0.15f, 0}, {1.6f, 0.55f, 1.1f}, rock, 14, 6);
    const glm::vec2 tower[] = {{-0.42f, 0.0f}, {-0.26f, 3.0f}, {0.26f, 3.0f}, {0.42f, 0.0f}};
    const Color wall(0.93f, 0.91f, 0.85f);
    b.Prism(tower, -0.3f, 0.3f, wall, wall, wall * 0.85f);
    const glm::vec2 roof[] = {{-0.36f, 2.95f}, {0.0f, 3.55f}, {0.36f, 2.95f}};
    // The roof starts at 2.95, below the tower's top at 3.0, and is deeper than the walls, so the
    // joint is hidden under its eaves.
    b.Prism(roof, -0.36f, 0.36f, kRed, kRedLight, kRedDark);
    b.Box({0, 0.45f, -0.31f}, {0.2f, 0.5f, 0.02f}, kInk);
    return b.Build("WindmillTower");
}

std::shared_ptr<Mesh> MakeWindmillBlades() {
    using namespace ArtPalette;
    MeshBuilder b;
    const Color sail(0.98f, 0.97f, 0.92f);
    const Color spar(0.45f, 0.32f, 0.22f);
    for (int i = 0; i < 4; ++i) {
        // Each arm is modelled pointing up and turned by a multiple of 90 degrees. The sail lies
        // on one side of the spar, x = 0.01 to 0.27, so the four arms form a pinwheel.
        b.SetTransform({0, 0, 0}, glm::angleAxis(glm::half_pi<float>() * static_cast<float>(i), glm::vec3(0, 0, 1)));
        b.Box({0, 0.85f, 0}, {0.05f, 1.7f, 0.04f}, spar);
        b.Box({0.14f, 1.0f, 0.01f}, {0.26f, 1.2f, 0.02f}, sail);
    }
    b.ResetTransform();
    b.Cylinder({0, 0, 0}, 0.09f, 0.1f, spar, spar, 12);
    return b.Build("WindmillBlades");
}

std::shared_ptr<Mesh> MakeCloud() {
    MeshBuilder b;
    const Color white(1.0f, 1.0f, 1.0f);
    const Color shade(0.90f, 0.93f, 0.98f);
    // Lower puffs a shade darker and a hair behind, so the overlaps never flicker.
    struct Puff {
        glm::vec2 c;
        float r;
        const Color* col;
    };
    const Puff puffs[] = {{{-1.5f, -0.1f}, 0.9f, &shade}, {{1.6f, -0.15f}, 0.8f, &shade}, {{0.0f, -0.3f}, 1.1f, &shade},
                          {{-0.6f, 0.35f}, 1.1f, &white}, {{0.7f, 0.4f}, 1.0f, &white},  {{0.1f, 0.9f}, 0.9f, &white}};
    float z = 0.0f;
    // Array order sets the depth: each puff is 0.01 nearer the viewer than the one before, from 0
    // to -0.05. A new shaded puff belongs ahead of the white ones in the list.
    for (const Puff& p : puffs) {
        b.Disc({p.c.x, p.c.y, z}, 0.0f, p.r, *p.col, 20);
        z -= 0.01f;
    }
    return ArtMaterials::Unlit(b.Build("Cloud"));
}

}  // namespace

std::shared_ptr<Mesh> PropArt::Buoy() {
    return Once(0, &MakeBuoy);
}

std::shared_ptr<Mesh> PropArt::Lantern() {
    return Once(1, &MakeLantern);
}

std::shared_ptr<Mesh> PropArt::LanternGlow() {
    return Once(2, &MakeLanternGlow);
}

std::shared_ptr<Mesh> PropArt::WindmillTower() {
    return Once(3, &MakeWindmillTower);
}

std::shared_ptr<Mesh> PropArt::WindmillBlades() {
    return Once(4, &MakeWindmillBlades);
}

std::shared_ptr<Mesh> PropArt::Cloud() {
    return Once(5, &MakeCloud);
}

std::shared_ptr<Mesh> PropArt::Coin() {
    return Once(6, &MakeCoin);
}

std::shared_ptr<Mesh> PropArt::Crystal() {
    return Once(7, &MakeCrystal);
}

std::shared_ptr<Mesh> PropArt::Bolt() {
    return Once(8, &MakeBolt);
}

std::shared_ptr<Mesh> PropArt::Skate() {
    return Once(9, &MakeSkate);
}

std::shared_ptr<Mesh> PropArt::Checkpoint(const Color& flag, float height) {
    using namespace ArtPalette;
    MeshBuilder b;
    // The pennant hangs down to h - 0.5, so this minimum keeps it from reaching below the ground.
    const float h = std::max(height, 0.5f);
    b.Box({0, h * 0.5f, 0}, {0.07f, h, 0.07f}, kSilver);
    b.Sphere({0, h + 0.05f, 0}, glm::vec3(0.07f), kGold, 10, 6);
    const glm::vec2 pennant[] = {{0.035f, h - 0.02f}, {0.035f, h - 0.5f}, {0.55f, h - 0.26f}};
    b.Prism(pennant, -0.02f, 0.02f, flag, flag, flag * 0.8f);
    b.Cylinder({0, 0.03f, 0}, 0.16f, 0.16f, kNeutralDark, kNeutralDark, 16);
    return b.Build("Checkpoint");
}

std::shared_ptr<Mesh> PropArt::FinishPosts(float height) {
    using namespace ArtPalette;
    MeshBuilder b;
    // The same minimum as in FinishBanner, so posts and banner built for one height fit together.
    const float h = std::max(height, 1.0f);
    for (float z : {-0.8f, 0.8f}) {
        b.Box({0, h * 0.5f, z}, {0.1f, h, 0.1f}, kWhite);
        b.Sphere({0, h + 0.08f, z}, glm::vec3(0.09f), kGold, 10, 6);
    }
    return b.Build("FinishPosts");
}

std::shared_ptr<Mesh> PropArt::FinishBanner(float height) {
    MeshBuilder b;
    const float h = std::max(height, 1.0f);
    const Color w = ArtPalette::kWhite;
    // A checkered board behind the running line and a checkered band across the top,
    // squares a quarter unit wide.
    b.Box({0, h * 0.5f, 0.74f}, {0.5f, h, 0.06f}, {w, w, w, w, w}, 2.0f);
    // The band ends at z = -0.75 and 0.75, where the inner faces of the posts (0.8 less half of
    // 0.1) begin.
    b.Box({0, h - 0.2f, 0}, {0.5f, 0.4f, 1.5f}, {w, w, w, w, w}, 2.0f);
    return b.Build("FinishBanner");
}

// The colours are taken from the palette current at the call, so a gate already built keeps them
// after a palette switch. The halves meet at y = 0, and the edge bars reach 0.03 beyond the panel.
std::shared_ptr<Mesh> PropArt::SwitchGate(const glm::vec2& size) {
    MeshBuilder b;
    const float w = std::max(size.x, 0.05f), h = std::max(size.y, 0.1f);
    const Color r = ColorPalette::Current().red, bl = ColorPalette::Current().blue;
    const Color red(r.r, r.g, r.b, 0.28f);
    const Color blue(bl.r, bl.g, bl.b, 0.28f);
    // Half red, half blue: the gate swaps the zorbin's colour.
    b.Box({0, h * 0.25f, 0}, {w, h * 0.5f, 1.2f}, red);
    b.Box({0, -h * 0.25f, 0}, {w, h * 0.5f, 1.2f}, blue);
    const Color edge(1, 1, 1, 0.8f);
    b.Box({0, h * 0.5f, 0}, {w + 0.06f, 0.06f, 1.26f}, edge);
    b.Box({0, -h * 0.5f, 0}, {w + 0.06f, 0.06f, 1.26f}, edge);
    return ArtMaterials::GlassMesh(b.Build("SwitchGate"));
}

// Layers a tinted panel, then glints for missing friction, then chevrons for a push, each nearer
// the viewer than the last. When both type bits are set the gravity tint replaces the friction
// tint, but the glints are still drawn. The marks' row is 1.6 above the floor, or mid-height in
// areas lower than 3.2: a height of 10 puts it at y = -3.4, a height of 2 at y = 0.
std::shared_ptr<Mesh> PropArt::Area(const glm::vec2& size, int typeMask, const glm::vec2& force) {
    constexpr int kNoFriction = 2, kNoGravity = 4;
    MeshBuilder b;
    const float w = std::max(size.x, 0.05f), h = std::max(size.y, 0.05f);
    Color tint(1.0f, 1.0f, 1.0f, 0.07f);
    if (typeMask & kNoFriction) tint = Color(0.70f, 0.90f, 1.0f, 0.2f);
    if (typeMask & kNoGravity) tint = Color(0.78f, 0.62f, 1.0f, 0.18f);
    // Marks run at the zorbin's height above the area's floor, where the eye is.
    const float row = -h * 0.5f + std::min(h * 0.5f, 1.6f);
    // Behind the zorbin's plane, in front of the scenery.
    constexpr float kZ = 0.75f;
    b.Box({0, 0, kZ}, {w, h, 0.02f}, tint);
    if (typeMask & kNoFriction) {
        const Color glint(1, 1, 1, 0.35f);
        // Starts 0.8 in from the left edge and steps by 3: a width of 8 places pairs at x = -3.2,
        // -0.2 and 2.8, while a width of 1.5 gets none.
        for (float x = -w * 0.5f + 0.8f; x < w * 0.5f - 0.8f; x += 3.0f) {
            b.Box({x, row - 0.45f, kZ - 0.02f}, {1.2f, 0.05f, 0.01f}, glint);
            b.Box({x + 1.5f, row + 0.55f, kZ - 0.02f}, {0.8f, 0.05f, 0.01f}, glint);
        }
    }
    const float push = glm::length(force);
    // The threshold also keeps the division below away from a zero-length force.
    if (push > 1e-3f) {
        // Chevrons pointing along the push, one every 2.5 m of the area's length.
        const glm::vec2 dir = force / push;
        const float angle = std::atan2(dir.y, dir.x);
        const Color mark(1, 1, 1, 0.4f);
        // Arms shrink with the smaller side, so a 1 by 1 area gets arms of 0.3 instead of 0.35.
        const float arm = std::min(0.35f, std::min(w, h) * 0.3f);
        const bool alongX = std::abs(dir.x) >= std::abs(dir.y);
        const float length = alongX ? w : h;
        // Spacing is evened out over the whole length: 8 / 2.5 gives 3 chevrons, at t = -1/3, 0
        // and 1/3, or about 2.67 apart. An area shorter than 2.5 still gets one, in its middle.
        const int count = std::max(1, static_cast<int>(length / 2.5f));
        for (int i = 0; i < count; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f;
            const glm::vec3 at = alongX ? glm::vec3(t * w, row, kZ - 0.03f) : glm::vec3(0, t * h, kZ - 0.03f);
            for (const float side : {1.0f, -1.0f}) {
                // The arms trail back from the tip at 135 degrees to either side of the push, so a
                // push to the right draws a ">".
                const glm::quat turn = glm::angleAxis(angle + side * glm::radians(135.0f), glm::vec3(0, 0, 1));
                b.SetTransform(at, turn);
                // Shifting the box by half its length puts its end, not its centre, on the pivot,
                // so both arms meet at the tip.
                b.Box({arm * 0.5f, 0, 0}, {arm, 0.07f, 0.01f}, mark);
            }
        }
        b.ResetTransform();
    }
    return ArtMaterials::GlassMesh(b.Build("Area"));
}

// Existing components are reused, so a repeated call swaps the mesh without adding a second filter
// or renderer. The material is overwritten too: an object that needs a different one must get it
// after this call.
void PropArt::Attach(GameObject& go, std::shared_ptr<Mesh> mesh) {
    MeshFilter* f = go.GetComponent<MeshFilter>();
    if (!f) f = &go.AddComponent<MeshFilter>();
    f->SetSharedMesh(std::move(mesh));
    MeshRenderer* r = go.GetComponent<MeshRenderer>();
    if (!r) r = &go.AddComponent<MeshRenderer>();
    r->SetSharedMaterial(ArtMaterials::Props());
}

}  // namespace zorbin
