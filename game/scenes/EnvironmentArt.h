#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/gameplay/EnvironmentManager.h"

namespace zorbin {

class GameObject;
class Mesh;

// The scenery around a level: the mirror water, the sky backdrop, three ranges of
// mountains (snowy rock by the ocean, green hills in the jungle) that rise into place as
// the level starts, the distance fog, and props in motion: floats bobbing with the zorbin's
// progress, windmills turning, clouds drifting. None of it collides or touches the run.
class EnvironmentArt final {
public:
    // The water's layer; mirror cameras leave it out.
    static constexpr int kWaterLayer = 4;
    static constexpr float kWaterHeight = -0.15f;

    struct Scenery {
        GameObject* water = nullptr;
        GameObject* sky = nullptr;
        GameObject* mountains[3] = {nullptr, nullptr, nullptr};
        GameObject* fog = nullptr;
    };

    // Built into the scene being built (or the active one) for a level spanning xMin..xMax.
    static Scenery Build(EnvironmentManager::EnvironmentTypeEnum type, float xMin, float xMax);

    static std::shared_ptr<Mesh> WaterMesh(float length, float nearZ, float farZ);
    static std::shared_ptr<Mesh> SkyMesh();
    // One range: `layer` 0 is the nearest. Seeded, so a level always has the same skyline.
    static std::shared_ptr<Mesh> MountainRange(EnvironmentManager::EnvironmentTypeEnum type, int layer, float x0,
                                               float x1, uint32_t seed);

    // The same range in pieces side by side, each small enough to join the batch its view draws
    // in one call once it holds still: one piece for the ranges of ordinary levels, several for
    // very long ones (which would otherwise draw alone, whole, in every camera).
    static std::vector<std::shared_ptr<Mesh>> MountainPieces(EnvironmentManager::EnvironmentTypeEnum type, int layer,
                                                             float x0, float x1, uint32_t seed);

private:
    // About `pieces` meshes (1: the whole range); 0 as many as keep each within the stream's limit.
    static std::vector<std::shared_ptr<Mesh>> BuildMountainRange(EnvironmentManager::EnvironmentTypeEnum type,
                                                                 int layer, float x0, float x1, uint32_t seed,
                                                                 int pieces);
};

}  // namespace zorbin
