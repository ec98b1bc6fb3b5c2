#include "game/scenes/EnvironmentArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtPalette.h"
#include "game/art/MeshBuilder.h"
#include "game/art/PropArt.h"
#include "game/art/SkyFollow.h"
#include "game/effects/ActivateOnVisible.h"
#include "game/effects/BGMountain.h"
#include "game/effects/Billboard.h"
#include "game/effects/CustomFog.h"
#include "game/effects/EnableOnVisible.h"
#include "game/effects/ReflectionColorPicker.h"
#include "game/effects/ReflectionPlane.h"
#include "game/effects/Rotate.h"
#include "game/effects/SceneryManager.h"
#include "game/effects/SinMove.h"
#include "game/effects/SkyPicker.h"
#include "game/gameplay/GameLayers.h"

namespace zorbin {

namespace {

using Env = EnvironmentManager::EnvironmentTypeEnum;

GameObject& WithMesh(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    GameObject& go = GameObject::Create(name);
    go.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
    return go;
}

GameObject& SceneryProp(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                        const glm::vec3& pos) {
    GameObject& go = WithMesh(name, std::move(mesh), std::move(material));
    go.SetLayer(GameLayers::kScenery);
    go.GetTransform().SetPosition(pos);
    return go;
}

// Floats behind the running line, bobbing with the zorbin's progress (not with time), and
// only while on screen: buoys by the ocean, paper lanterns in the jungle.
void AddFloats(Env type, float xMin, float xMax, Random& rnd) {
    const bool jungle = type == Env::Jungle;
    for (float x = xMin - 12.0f; x <= xMax + 12.0f; x += rnd.Range(8.0f, 14.0f)) {
        const glm::vec3 pos{x + rnd.Range(-2.0f, 2.0f), EnvironmentArt::kWaterHeight - 0.04f, rnd.Range(3.5f, 9.0f)};
        GameObject& prop = SceneryProp(jungle ? "Lantern" : "Buoy", jungle ? PropArt::Lantern() : PropArt::Buoy(),
                                       ArtMaterials::Props(), pos);
        prop.GetTransform().SetEulerAngles({0.0f, rnd.Range(0.0f, 360.0f), rnd.Range(-5.0f, 5.0f)});
        prop.GetTransform().SetLocalScale(glm::vec3(1.3f));
        auto& bob = prop.AddComponent<SinMove>();
        bob._offset = {0.02f, 0.07f, 0.0f};
        bob._speed = rnd.Range(0.09f, 0.14f);  // a bob every 7 to 11 units of running
        bob._timingOffset = rnd.Range(0.0f, 2.0f);
        auto& onScreen = prop.AddComponent<EnableOnVisible>();
        onScreen._components = {&bob};
        if (!jungle) continue;
        // The lantern's light: a soft quad kept square to the camera, there only while seen.
        GameObject& glow = SceneryProp("Glow", PropArt::LanternGlow(), ArtMaterials::ParticlesAdditive(), pos);
        glow.GetTransform().SetParent(&prop.GetTransform(), false);
        glow.GetTransform().SetLocalPosition({0.0f, 0.34f, 0.0f});
        glow.AddComponent<Billboard>();
        prop.AddComponent<ActivateOnVisible>()._gameObjects = {&glow};
    }
}

// Windmills on rocky islets far out on the water, their sails turning slowly while seen.
void AddWindmills(float xMin, float xMax, Random& rnd) {
    for (float x = xMin + rnd.Range(4.0f, 20.0f); x <= xMax + 20.0f; x += rnd.Range(38.0f, 58.0f)) {
        const glm::vec3 pos{x, EnvironmentArt::kWaterHeight, rnd.Range(17.0f, 24.0f)};
        GameObject& tower = SceneryProp("Windmill", PropArt::WindmillTower(), ArtMaterials::Props(), pos);
        tower.GetTransform().SetEulerAngles({0.0f, rnd.Range(-20.0f, 20.0f), 0.0f});
        GameObject& sails = SceneryProp("Sails", PropArt::WindmillBlades(), ArtMaterials::Props(), pos);
        sails.GetTransform().SetParent(&tower.GetTransform(), false);
        sails.GetTransform().SetLocalPosition(PropArt::WindmillHub());
        sails.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, rnd.Range(0.0f, 90.0f)});
        auto& spin = sails.AddComponent<Rotate>();
        spin._rotationVector = {0.0f, 0.0f, 1.0f};
        spin._speed = -rnd.Range(20.0f, 34.0f);  // clockwise as seen from the front
    }
}

// Flat clouds above the ranges, kept square to the camera and drifting on the wind. There is
// one every few dozen metres of the whole level: the manager moves only those in view.
void AddClouds(float xMin, float xMax, Random& rnd, SceneryManager& drifts) {
    for (float x = xMin - 30.0f; x <= xMax + 30.0f; x += rnd.Range(18.0f, 30.0f)) {
        // Beyond the first range, deep enough in the haze to stay soft.
        const glm::vec3 pos{x, rnd.Range(13.0f, 19.0f), rnd.Range(46.0f, 56.0f)};
        GameObject& cloud = SceneryProp("Cloud", PropArt::Cloud(), ArtMaterials::Scenery(), pos);
        const float size = rnd.Range(1.5f, 2.4f);
        cloud.GetTransform().SetLocalScale({size, size * rnd.Range(0.7f, 0.9f), 1.0f});
        cloud.AddComponent<Billboard>();
        std::string error;
        if (!drifts.AddDrift(cloud, {rnd.Range(0.12f, 0.3f), 0.0f, 0.0f}, error)) Log::Error("Cloud: " + error);
    }
}

// What the props are built from.
uint64_t PropsKey(Env type, float xMin, float xMax) {
    uint32_t a, b;
    std::memcpy(&a, &xMin, sizeof a);
    std::memcpy(&b, &xMax, sizeof b);
    return (uint64_t{a} << 32 | b) ^ (static_cast<uint64_t>(type) + 1) * 0x9E3779B97F4A7C15ull;
}

// The objects at the top of renderers seen in the last frame, in address order.
std::vector<GameObject*> SeenRoots() {
    std::vector<GameObject*> seen;
    if (const auto* renderers = Runtime::Current().ComponentsOfExactType(typeid(MeshRenderer)))
        for (Component* c : *renderers)
            if (static_cast<MeshRenderer*>(c)->IsVisible()) seen.push_back(&c->GetTransform().Root().GetGameObject());
    std::sort(seen.begin(), seen.end());
    return seen;
}

// A prop seen when the level ended would not hear that it is seen again: it comes back unseen,
// as a new one starts, so that what it does on being seen happens again.
auto ComeBackUnseen(std::vector<GameObject*> seen) {
    return [seen = std::move(seen)](GameObject& prop) {
        if (std::binary_search(seen.begin(), seen.end(), &prop)) {
            prop.SetActive(false);
            prop.SetActive(true);
        }
        return true;
    };
}

}  // namespace

std::shared_ptr<Mesh> EnvironmentArt::WaterMesh(float length, float nearZ, float farZ) {
    // A quad in the local xy plane facing local -z: the water object is turned 90 degrees
    // about x, so local -z faces up and local y runs away from the camera.
    MeshBuilder b;
    const float h = length * 0.5f;
    b.Quad({-h, nearZ, 0}, {-h, farZ, 0}, {h, farZ, 0}, {h, nearZ, 0}, ArtPalette::kWhite);
    return b.Build("Water");
}

std::shared_ptr<Mesh> EnvironmentArt::SkyMesh() {
    MeshBuilder b;
    b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, ArtPalette::kWhite, {0, 0},
           {0, 1}, {1, 1}, {1, 0});
    return ArtMaterials::Backdrop(b.Build("Sky"));
}

namespace {
// The last range built for each environment and layer, kept by the runtime: a death reloads
// the same level, and triangulating a long range is most of its scenery's cost.
struct MountainMeshCache {
    struct Entry {
        float x0 = 0.0f, x1 = 0.0f;
        uint32_t seed = 0;
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Mesh>> pieces;
    };
    std::array<std::array<Entry, 3>, 2> ranges;
};

// The ridge indices to cut a range at, near `count` even steps: only where every point before
// lies to the left and every point after to the right, so each piece is a simple outline.
std::vector<size_t> RidgeCuts(const std::vector<glm::vec2>& ridge, int count) {
    std::vector<size_t> cuts;
    if (ridge.size() < 3 || count < 2) return cuts;
    std::vector<float> before(ridge.size()), after(ridge.size());
    float most = -std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < ridge.size(); ++i) before[i] = most, most = std::max(most, ridge[i].x);
    float least = std::numeric_limits<float>::infinity();
    for (size_t i = ridge.size(); i-- > 0;) after[i] = least, least = std::min(least, ridge[i].x);
    const float x0 = ridge.front().x, x1 = ridge.back().x;
    size_t from = 1;
    for (int k = 1; k < count; ++k) {
        const float target = x0 + (x1 - x0) * static_cast<float>(k) / static_cast<float>(count);
        size_t best = 0;
        for (size_t i = from; i + 1 < ridge.size(); ++i) {
            if (!(before[i] < ridge[i].x && ridge[i].x < after[i])) continue;
            if (!best || std::abs(ridge[i].x - target) < std::abs(ridge[best].x - target)) best = i;
            if (ridge[i].x > target) break;
        }
        if (best) cuts.push_back(best), from = best + 1;
    }
    return cuts;
}

MountainMeshCache::Entry* CachedRange(Env type, int layer, float x0, float x1, uint32_t seed) {
    if (layer < 0 || layer >= 3) return nullptr;
    const auto kind = static_cast<size_t>(type == Env::Jungle);
    auto& entry = Runtime::Current().GetOrEmplace<MountainMeshCache>().ranges[kind][static_cast<size_t>(layer)];
    if (entry.x0 != x0 || entry.x1 != x1 || entry.seed != seed) entry = {x0, x1, seed, nullptr, {}};
    return &entry;
}
}  // namespace

std::shared_ptr<Mesh> EnvironmentArt::MountainRange(Env type, int layer, float x0, float x1, uint32_t seed) {
    MountainMeshCache::Entry* entry = CachedRange(type, layer, x0, x1, seed);
    if (!entry) return BuildMountainRange(type, layer, x0, x1, seed, 1).front();
    if (!entry->mesh) entry->mesh = BuildMountainRange(type, layer, x0, x1, seed, 1).front();
    return entry->mesh;
}

std::vector<std::shared_ptr<Mesh>> EnvironmentArt::MountainPieces(Env type, int layer, float x0, float x1,
                                                                  uint32_t seed) {
    MountainMeshCache::Entry* entry = CachedRange(type, layer, x0, x1, seed);
    if (!entry) return BuildMountainRange(type, layer, x0, x1, seed, 0);
    if (entry->pieces.empty()) {
        entry->pieces = BuildMountainRange(type, layer, x0, x1, seed, 0);
        // One piece is the whole range: share it.
        if (entry->pieces.size() == 1) {
            if (!entry->mesh) entry->mesh = entry->pieces.front();
            entry->pieces.front() = entry->mesh;
        }
    }
    return entry->pieces;
}

std::vector<std::shared_ptr<Mesh>> EnvironmentArt::BuildMountainRange(Env type, int layer, float x0, float x1,
                                                                      uint32_t seed, int pieces) {
    Random rnd(seed);
    const bool jungle = type == Env::Jungle;
    // Farther ranges are taller, wider-spaced and paler (they sit deeper in the haze).
    const float spacing = (jungle ? 7.0f : 9.0f) * (1.0f + static_cast<float>(layer) * 0.6f);
    const float height = (jungle ? 4.0f : 7.0f) * (1.0f + static_cast<float>(layer) * 0.9f);
    const float base = -3.0f;
    const Color near = jungle ? Color(0.30f, 0.62f, 0.34f) : Color(0.44f, 0.52f, 0.66f);
    const Color haze = jungle ? ArtPalette::kJungleFog : ArtPalette::kOceanFog;
    const Color body = Color::Lerp(near, haze, 0.18f + 0.27f * static_cast<float>(layer));
    const Color top = Color::Lerp(body, ArtPalette::kWhite, 0.25f);
    std::vector<glm::vec2> ridge;
    std::vector<glm::vec2> peaks;
    for (float x = x0; x <= x1; x += spacing * rnd.Range(0.7f, 1.3f)) {
        const float h = height * rnd.Range(0.55f, 1.0f);
        if (jungle) {
            // Rounded hills: a few points on a bump.
            for (int k = 0; k < 4; ++k) {
                const float t = static_cast<float>(k) / 4.0f;
                ridge.push_back({x + spacing * t, std::max(1.0f, h * std::sin(glm::pi<float>() * (0.15f + 0.7f * t)))});
            }
        } else {
            ridge.push_back({x, h * 0.35f});
            ridge.push_back({x + spacing * 0.5f, h});
            peaks.push_back({x + spacing * 0.5f, h});
        }
    }
    ridge.push_back({x1, height * 0.3f});
    if (pieces <= 0) {
        // A prism of n points has 2n cap vertices and four per side; a snow cap is one of six.
        const size_t vertices = 6 * (ridge.size() + 2) + 36 * peaks.size();
        constexpr size_t kLimit = MeshRenderer::kMaxSettledBatchVertices;
        // Pieces well inside the limit, so a piece's snow caps and walls never push it over.
        constexpr size_t kPieceVertices = kLimit * 3 / 4;
        pieces = vertices <= kLimit ? 1 : static_cast<int>((vertices + kPieceVertices - 1) / kPieceVertices);
    }
    const float z = 0.0f;
    const Color snow = Color::Lerp(ArtPalette::kWhite, haze, 0.15f * static_cast<float>(layer));
    // One piece: the ridge from `first` to `last` over its floor, and the snow caps of the peaks
    // standing on it. The whole range is the one piece from the first point to the last.
    const auto piece = [&](size_t first, size_t last, float fromX, float toX) {
        MeshBuilder b;
        std::vector<glm::vec2> outline;
        outline.push_back({ridge[last].x, base});
        outline.push_back({ridge[first].x, base});
        outline.insert(outline.end(), ridge.begin() + static_cast<std::ptrdiff_t>(first),
                       ridge.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        b.Prism(outline, z, z + 2.0f, body, top, body * 0.85f);
        if (!jungle) {
            // Snow caps sit just in front of the rock.
            for (const glm::vec2& p : peaks) {
                if (p.x < fromX || p.x >= toX) continue;
                const float w = p.y * 0.2f, hh = p.y * 0.28f;
                const glm::vec2 cap[] = {{p.x - w, p.y - hh}, {p.x - w * 0.4f, p.y - hh * 0.7f}, {p.x, p.y - hh * 0.9f},
                                         {p.x + w * 0.5f, p.y - hh * 0.6f}, {p.x + w, p.y - hh}, {p.x, p.y}};
                b.Prism(cap, z - 0.05f, z + 0.5f, snow, snow, snow);
            }
        }
        return ArtMaterials::Unlit(b.Build("Mountains"));
    };
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<std::shared_ptr<Mesh>> out;
    const std::vector<size_t> cuts = RidgeCuts(ridge, pieces);
    size_t first = 0;
    float fromX = -inf;
    for (size_t cut : cuts) {
        out.push_back(piece(first, cut, fromX, ridge[cut].x));
        first = cut, fromX = ridge[cut].x;
    }
    out.push_back(piece(first, ridge.size() - 1, fromX, inf));
    return out;
}

EnvironmentArt::Scenery EnvironmentArt::Build(Env type, float xMin, float xMax) {
    Scenery s;
    const float mid = (xMin + xMax) * 0.5f;
    const float span = std::max(xMax - xMin, 1.0f);

    // Water from just before the camera to just before the sky.
    GameObject& water = WithMesh("Water", WaterMesh(span + 240.0f, -14.0f, 100.0f), ArtMaterials::Water());
    water.SetLayer(kWaterLayer);
    water.GetTransform().SetPosition({mid, kWaterHeight, 0.0f});
    water.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& plane = water.AddComponent<ReflectionPlane>();
    plane._renderer = water.GetComponent<MeshRenderer>();
    auto& tint = water.AddComponent<ReflectionColorPicker>();
    tint._waterMaterial = ArtMaterials::Water();
    tint._oceanWaterColor = ArtPalette::kOceanWater;
    tint._jungleWaterColor = ArtPalette::kJungleWater;
    s.water = &water;

    GameObject& sky = WithMesh("Sky", SkyMesh(), ArtMaterials::Sky());
    sky.GetTransform().SetLocalScale({420.0f, 200.0f, 1.0f});
    sky.GetTransform().SetPosition({mid, 40.0f, 105.0f});
    sky.AddComponent<SkyFollow>();
    auto& picker = sky.AddComponent<SkyPicker>();
    picker._meshRenderer = sky.GetComponent<MeshRenderer>();
    s.sky = &sky;

    const float depths[3] = {40.0f, 62.0f, 86.0f};
    for (int layer = 0; layer < 3; ++layer) {
        const float reach = 60.0f + depths[layer] * 1.4f;
        GameObject& range = GameObject::Create("Mountains");
        range.GetTransform().SetPosition({0.0f, 0.0f, depths[layer]});
        const auto pieces =
            MountainPieces(type, layer, xMin - reach, xMax + reach, 0x51u + static_cast<uint32_t>(layer) * 7919u);
        GameObject& mesh = pieces.size() == 1 ? WithMesh("Mesh", pieces.front(), ArtMaterials::Scenery())
                                              : GameObject::Create("Mesh");
        mesh.GetTransform().SetParent(&range.GetTransform(), false);
        if (pieces.size() > 1) {
            for (const auto& m : pieces)
                WithMesh("Piece", m, ArtMaterials::Scenery()).GetTransform().SetParent(&mesh.GetTransform(), false);
        }
        // Each range rises out of the water as the level starts, the far ones last.
        auto& rise = range.AddComponent<BGMountain>();
        rise._meshTransform = &mesh.GetTransform();
        const float sink = (type == Env::Jungle ? 4.5f : 6.5f) * (1.0f + 0.7f * static_cast<float>(layer));
        rise._startOffset = {0.0f, -sink, 0.0f};
        rise._introDuration = 1.6f + 0.4f * static_cast<float>(layer);
        s.mountains[layer] = &range;
    }

    // The props along the level are most of a long level's objects: a reload of the same
    // level takes them over, put back as they were when it began. The clouds' manager is one
    // of them (it sets its drifts back at every level load); the water it looks through is new.
    Runtime& runtime = Runtime::Current();
    const uint64_t key = PropsKey(type, xMin, xMax);
    if (runtime.ReuseAllKept(key, ComeBackUnseen(SeenRoots()))) {
        if (SceneryManager* drifts = FindObjectOfType<SceneryManager>()) drifts->_reflection = &plane;
    } else {
        const size_t first = runtime.TargetScene().RootObjects().size();
        // Seeded on its own: the scenery never draws from the level's generator.
        Random rnd(0x5CE7u + static_cast<uint32_t>(type));
        AddFloats(type, xMin, xMax, rnd);
        AddWindmills(xMin, xMax, rnd);
        auto& drifts = GameObject::Create("Drifting Scenery").AddComponent<SceneryManager>();
        drifts._reflection = &plane;
        AddClouds(xMin, xMax, rnd, drifts);
        const auto& roots = runtime.TargetScene().RootObjects();
        for (size_t i = first; i < roots.size(); ++i) runtime.KeepOnReload(*roots[i], key, true);
    }

    GameObject& fog = GameObject::Create("Fog");
    auto& f = fog.AddComponent<CustomFog>();
    f._fogColor = type == Env::Jungle ? ArtPalette::kJungleFog : ArtPalette::kOceanFog;
    f._fogStart = 25.0f;
    f._fogEnd = 140.0f;
    s.fog = &fog;
    return s;
}

}  // namespace zorbin
