/*
 * Turns one ground contact into a burst of pooled debris pieces. The contact overload works out
 * how many pieces to throw and gives each a random offset, velocity and spin, then hands them one
 * by one to the four-argument overload, which picks the colour's prefab and takes a piece from the
 * pool. Awake has to run first, because it sets the parent transform that both the preallocated
 * and the spawned pieces use.
 */
#include "game/effects/GroundHitDebrisManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/ObjectPool.h"
#include "game/effects/GroundHitDebris.h"

namespace zorbin {

void GroundHitDebrisManager::Awake() {
    _transform = &GetTransform();
    for (const Prefab* prefab : {_blueGroundHitDebrisPrefab, _redGroundHitDebrisPrefab})
        if (prefab && *prefab) ObjectPool::Preallocate(*prefab, _preallocatedPiecesPerColor, _transform);
}

// The cast drops the fraction: 6.0 gives 9 pieces, 2.0 gives 1, and 1.9 gives 0. Below 1.5 the
// result can be negative, which the spawn loop treats as no pieces.
int GroundHitDebrisManager::PieceCount(float hitVelocity) { return static_cast<int>((hitVelocity - 1.5f) * 2.0f); }

void GroundHitDebrisManager::SpawnGroundDebris(ZorbinColor color, glm::vec3 contactPoint, glm::vec3 contactNormal,
                                               float hitVelocity, glm::vec2 playerVelocity) {
    const glm::vec3 n = contactNormal;
    // The normal turned a quarter turn in the xy plane. With normal (0, 1) it is (1, 0), so a
    // player velocity of (8, -5) leaves (8, 0) as the carried part.
    const glm::vec3 tangent(n.y, -n.x, 0.0f);
    glm::vec3 carried(0.0f);
    const float tangentSqr = glm::dot(tangent, tangent);
    // Guards the division below: a normal with no x or y part has no tangent, and the pieces then
    // carry no player speed.
    if (tangentSqr >= std::numeric_limits<float>::denorm_min())
        carried = tangent * (glm::dot(glm::vec3(playerVelocity, 0.0f), tangent) / tangentSqr);

    const int count = PieceCount(hitVelocity);
    const float throwFactor = hitVelocity * 0.23f + 0.3f;
    const glm::vec3& c = contactPoint;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 u = OnUnitSphere();
        // The same d offsets the piece and throws it, so a piece starts out already displaced the
        // way it will fly.
        const glm::vec2 d(n.x + std::abs(u.x), n.y + std::abs(u.y));
        const glm::vec3 pos(c.x + d.x * 0.1f, c.y + d.y * 0.1f, c.z + (n.z + u.z) * 0.1f);
        // One factor for both axes keeps the carried velocity parallel to the surface.
        const float r = _random.Range(0.6f, 0.8f);
        const glm::vec3 velocity(carried.x * r + throwFactor * d.x, carried.y * r + throwFactor * d.y,
                                 _random.Value() < 0.5f ? 0.7f : -0.7f);
        const glm::vec2 w = InsideUnitCircle();
        SpawnGroundDebris(color, pos, velocity, glm::vec3(w.x * 360.0f, w.y * 360.0f, 0.0f));
    }
}

void GroundHitDebrisManager::SpawnGroundDebris(ZorbinColor color, glm::vec3 pos, glm::vec3 velocity,
                                               glm::vec3 torque) {
    const Prefab* prefab = color == ZorbinColor::Blue ? _blueGroundHitDebrisPrefab : _redGroundHitDebrisPrefab;
    if (!prefab || !*prefab) return;
    GameObject* go = ObjectPool::Spawn(*prefab, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), _transform);
    if (!go) return;
    if (auto* piece = go->GetComponent<GroundHitDebris>()) {
        piece->SetVelocity(velocity);
        piece->SetTorque(torque);
    }
}

// Uniform height plus uniform angle spreads points evenly over the sphere; the max keeps rounding
// from handing sqrt a negative number.
glm::vec3 GroundHitDebrisManager::OnUnitSphere() {
    const float z = _random.Range(-1.0f, 1.0f);
    const float phi = _random.Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// The square root spreads points evenly by area: a quarter of the draws fall within radius 0.5,
// which holds a quarter of the disc.
glm::vec2 GroundHitDebrisManager::InsideUnitCircle() {
    const float r = std::sqrt(_random.Value());
    const float phi = _random.Range(0.0f, glm::two_pi<float>());
    return {r * std::cos(phi), r * std::sin(phi)};
}

}  // namespace zorbin
