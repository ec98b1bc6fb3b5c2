#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

class Prefab;
class Transform;

// Sprays pooled debris pieces in the zorbin's colour; pieces live under this object.
class GroundHitDebrisManager final : public Component {
public:
    static constexpr float kMaxPieceHitVelocity = 6.0f;

    // A spray from a contact: the harder the hit, the more pieces and the faster they fly;
    // pieces also carry 60-80 % of the player's speed along the surface.
    void SpawnGroundDebris(ZorbinColor color, glm::vec3 contactPoint, glm::vec3 contactNormal, float hitVelocity,
                           glm::vec2 playerVelocity);
    // One piece at `pos`; Blue takes the blue template, any other colour the red one.
    void SpawnGroundDebris(ZorbinColor color, glm::vec3 pos, glm::vec3 velocity, glm::vec3 torque);

    // Pieces per colour built up front, so a level's landings never build any.
    void Awake() override;

    const Prefab* _blueGroundHitDebrisPrefab = nullptr;
    const Prefab* _redGroundHitDebrisPrefab = nullptr;
    int _preallocatedPiecesPerColor = 24;

    // How many pieces a spray at hit velocity `h` makes.
    static int PieceCount(float hitVelocity);

private:
    glm::vec3 OnUnitSphere();
    glm::vec2 InsideUnitCircle();

    Transform* _transform = nullptr;
    Random _random{0x9e3779b9u};
};

}  // namespace zorbin
