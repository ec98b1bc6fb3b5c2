/*
 * Builds the backdrop of a level: water, sky, three mountain ranges and fog. Build creates the
 * objects, places them from near to far and returns pointers to them in a Scenery, while
 * WaterMesh, SkyMesh and MountainRange supply the geometry. The distances belong together: the
 * water ends at z = 100, behind the last range at 86 and in front of the sky at 105. The
 * environment type chooses the shape and colours of the mountains and the fog colour; the water
 * instead gets the colours of both types, and the sky's picker gets its renderer.
 */
#include "game/art/EnvironmentArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtPalette.h"
#include "game/art/MeshBuilder.h"
#include "game/art/SkyFollow.h"
#include "game/effects/CustomFog.h"
#include "game/effects/ReflectionColorPicker.h"
#include "game/effects/ReflectionPlane.h"
#include "game/effects/SkyPicker.h"

namespace zorbin {

namespace {

using Env = EnvironmentManager::EnvironmentTypeEnum;

// The renderer is added here, so callers can fetch it with GetComponent<MeshRenderer>() as soon as
// this returns, as the water and the sky do.
GameObject& WithMesh(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    GameObject& go = GameObject::Create(name);
    go.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
    return go;
}

}  // namespace

// nearZ and farZ are stored as local y and become world z only through the turn that Build gives
// the object.
std::shared_ptr<Mesh> EnvironmentArt::WaterMesh(float length, float nearZ, float farZ) {
    // A quad in the local xy plane facing local -z: the water object is turned 90 degrees
    // about x, so local -z faces up and local y runs away from the camera.
    MeshBuilder b;
    const float h = length * 0.5f;
    b.Quad({-h, nearZ, 0}, {-h, farZ, 0}, {h, farZ, 0}, {h, nearZ, 0}, ArtPalette::kWhite);
    return b.Build("Water");
}

// A unit square centred on the origin, so the object's scale is directly its size in the world;
// the texture covers it once.
std::shared_ptr<Mesh> EnvironmentArt::SkyMesh() {
    MeshBuilder b;
    b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, ArtPalette::kWhite, {0, 0},
           {0, 1}, {1, 1}, {1, 0});
    return b.Build("Sky");
}

// The seed drives every random draw, and draws alternate between a peak's height and the step to
// the next. Adding or reordering a draw reshapes the whole range.
std::shared_ptr<Mesh> EnvironmentArt::MountainRange(Env type, int layer, float x0, float x1, uint32_t seed) {
    Random rnd(seed);
    const bool jungle = type == Env::Jungle;
    // Farther ranges are taller, wider-spaced and paler (they sit deeper in the haze).
    const float spacing = (jungle ? 7.0f : 9.0f) * (1.0f + static_cast<float>(layer) * 0.6f);
    // For the ocean, layers 0, 1 and 2 get heights of up to 7, 13.3 and 19.6 with spacings of 9,
    // 14.4 and 19.8.
    const float height = (jungle ? 4.0f : 7.0f) * (1.0f + static_cast<float>(layer) * 0.9f);
    const float base = -3.0f;
    const Color near = jungle ? Color(0.30f, 0.62f, 0.34f) : Color(0.44f, 0.52f, 0.66f);
    const Color haze = jungle ? ArtPalette::kJungleFog : ArtPalette::kOceanFog;
    // The share of haze is 0.18, 0.45 and 0.72 for layers 0 to 2. A fourth layer would come to
    // 0.99, almost pure haze.
    const Color body = Color::Lerp(near, haze, 0.18f + 0.27f * static_cast<float>(layer));
    const Color top = Color::Lerp(body, ArtPalette::kWhite, 0.25f);
    MeshBuilder b;
    std::vector<glm::vec2> outline;
    // The outline runs along the base from right to left, then back over the peaks from left to
    // right, and so closes without crossing the base. Points added later must keep that order.
    outline.push_back({x1, base});
    outline.push_back({x0, base});
    std::vector<glm::vec2> peaks;
    for (float x = x0; x <= x1; x += spacing * rnd.Range(0.7f, 1.3f)) {
        const float h = height * rnd.Range(0.55f, 1.0f);
        if (jungle) {
            // Rounded hills: a few points on a bump.
            for (int k = 0; k < 4; ++k) {
                const float t = static_cast<float>(k) / 4.0f;
                // The sine covers only part of a half wave, so a hill starts at about 0.45 h,
                // reaches h at t = 0.5 and leaves at about 0.85 h. The floor of 1 keeps low hills
                // from sinking towards the base.
                outline.push_back({x + spacing * t, std::max(1.0f, h * std::sin(glm::pi<float>() * (0.15f + 0.7f * t)))});
            }
        } else {
            // A valley at 0.35 h, then the peak half a spacing on. The peak is also remembered,
            // since its snow cap is built after the rock.
            outline.push_back({x, h * 0.35f});
            outline.push_back({x + spacing * 0.5f, h});
            peaks.push_back({x + spacing * 0.5f, h});
        }
    }
    outline.push_back({x1, height * 0.3f});
    const float z = 0.0f;
    b.Prism(outline, z, z + 2.0f, body, top, body * 0.85f);
    if (!jungle) {
        // Snow caps sit just in front of the rock.
        const Color snow = Color::Lerp(ArtPalette::kWhite, haze, 0.15f * static_cast<float>(layer));
        for (const glm::vec2& p : peaks) {
            // The cap grows with its peak: at a height of 7 it is 2.8 wide and hangs 1.96 down.
            const float w = p.y * 0.2f, hh = p.y * 0.28f;
            const glm::vec2 cap[] = {{p.x - w, p.y - hh}, {p.x - w * 0.4f, p.y - hh * 0.7f}, {p.x, p.y - hh * 0.9f},
                                     {p.x + w * 0.5f, p.y - hh * 0.6f}, {p.x + w, p.y - hh}, {p.x, p.y}};
            // The cap's front is 0.05 nearer than the rock's; in the same plane the two would
            // flicker against each other.
            b.Prism(cap, z - 0.05f, z + 0.5f, snow, snow, snow);
        }
    }
    return b.Build("Mountains");
}

EnvironmentArt::Scenery EnvironmentArt::Build(Env type, float xMin, float xMax) {
    Scenery s;
    const float mid = (xMin + xMax) * 0.5f;
    // At least 1, so that equal or swapped limits cannot shrink the water below its margin of 120
    // on either side.
    const float span = std::max(xMax - xMin, 1.0f);

    // Water from just before the camera to just before the sky.
    GameObject& water = WithMesh("Water", WaterMesh(span + 240.0f, -14.0f, 100.0f), ArtMaterials::Water());
    water.SetLayer(kWaterLayer);
    water.GetTransform().SetPosition({mid, kWaterHeight, 0.0f});
    // Turns the upright quad flat, with its local y pointing along world z.
    water.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& plane = water.AddComponent<ReflectionPlane>();
    plane._renderer = water.GetComponent<MeshRenderer>();
    auto& tint = water.AddComponent<ReflectionColorPicker>();
    tint._waterMaterial = ArtMaterials::Water();
    tint._oceanWaterColor = ArtPalette::kOceanWater;
    tint._jungleWaterColor = ArtPalette::kJungleWater;
    s.water = &water;

    GameObject& sky = WithMesh("Sky", SkyMesh(), ArtMaterials::Sky());
    // 200 high around y = 40, the sky reaches from -60 to 140, well below the water line and above
    // the ranges.
    sky.GetTransform().SetLocalScale({420.0f, 200.0f, 1.0f});
    sky.GetTransform().SetPosition({mid, 40.0f, 105.0f});
    sky.AddComponent<SkyFollow>();
    auto& picker = sky.AddComponent<SkyPicker>();
    picker._meshRenderer = sky.GetComponent<MeshRenderer>();
    s.sky = &sky;

    const float depths[3] = {40.0f, 62.0f, 86.0f};
    for (int layer = 0; layer < 3; ++layer) {
        // The view widens with distance, so farther ranges run on longer past the ends of the
        // level: 116, 146.8 and 180.4 units.
        const float reach = 60.0f + depths[layer] * 1.4f;
        GameObject& range = GameObject::Create("Mountains");
        range.GetTransform().SetPosition({0.0f, 0.0f, depths[layer]});
        // Each layer has its own fixed seed, so the ranges differ from one another but come out
        // the same for the same limits. The mesh starts at local z = 0, and its parent carries the
        // depth.
        GameObject& mesh = WithMesh("Mesh",
                                    MountainRange(type, layer, xMin - reach, xMax + reach,
                                                  0x51u + static_cast<uint32_t>(layer) * 7919u),
                                    ArtMaterials::Scenery());
        mesh.GetTransform().SetParent(&range.GetTransform(), false);
        s.mountains[layer] = &range;
    }

    GameObject& fog = GameObject::Create("Fog");
    auto& f = fog.AddComponent<CustomFog>();
    // The same colours that MountainRange uses as haze, so the tint baked into the ranges and the
    // fog laid over them agree. Change them together.
    f._fogColor = type == Env::Jungle ? ArtPalette::kJungleFog : ArtPalette::kOceanFog;
    f._fogStart = 25.0f;
    f._fogEnd = 140.0f;
    s.fog = &fog;
    return s;
}

}  // namespace zorbin
