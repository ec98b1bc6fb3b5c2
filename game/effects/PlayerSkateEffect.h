#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "engine/render/ParticleSystem.h"

namespace zorbin {

class GroundedCheck;
class Material;
class PlayerColor;
class PlayerJump;
class Rigidbody2D;
class Transform;

// The zorbin's colour stream: from the air while a jump is held, from the feet while running
// on a floor. Particles come at a steady rate whatever the step length, each placed where the
// body was at its moment inside the step, and whiten as the zorbin speeds up.
class PlayerSkateEffect final : public Component {
public:
    enum class SkateParticlesType { None = 0, Red = 1, Blue = 2, RedGround = 3, BlueGround = 4 };

    // Floors steeper than this (degrees from up) give no stream.
    static constexpr float kMaxFloorAngle = 45.0f;
    // Ground particles need the zorbin actually running, not creeping.
    static constexpr float kMinGroundStreamSpeedX = 1.5f;
    static constexpr float kFlyingParticleLifetime = 0.6f;

    SkateParticlesType CurrentSkateParticlesType() const { return _skateParticlesType; }
    // The stream colour for a mode at a body speed: the base colour blended towards the
    // highlight colour as the speed rises.
    Color StreamColor(SkateParticlesType type, float speed) const;
    // Forgets the path of the last step, so a teleport does not smear one step's particles
    // along the jump.
    void ResetPath();

    void Awake() override;
    void FixedUpdate() override;

    Handle<ParticleSystem> _flyingParticleSystem;
    Handle<ParticleSystem> _groundParticleSystem;
    Handle<Rigidbody2D> _playerRigidbody2D;
    Transform* _anchorTransform = nullptr;
    Handle<GroundedCheck> _groundedCheck;
    Handle<PlayerJump> _playerJump;
    Handle<PlayerColor> _playerColor;
    float _groundParticlesGenerationInterval = 0.01f;
    float _flyingParticlesGenerationInterval = 0.008f;
    std::shared_ptr<Material> _blueMaterial;
    std::shared_ptr<Material> _redMaterial;
    float _colorSpeedOffset = -1.0f;
    float _colorSpeedMul = 1.0f;
    Color _highSpeedColor = Color::White();
    Subscription _teleportSubscription;  // set by whoever wires the player's teleports to ResetPath

private:
    SkateParticlesType ChooseType(float dt);
    glm::vec3 PathPosition(float s, float dt, glm::vec2 p, const glm::vec3& anchor) const;
    void EmitGroundParticles(ParticleSystem& ps, float dt, glm::vec2 p, glm::vec2 v, const glm::vec3& anchor);
    void EmitFlyingParticles(ParticleSystem& ps, float dt, glm::vec2 p, const glm::vec3& anchor);

    SkateParticlesType _skateParticlesType = SkateParticlesType::None;
    glm::vec2 _prevPlayerRigidbody2DPos{0.0f};
    Color _blueColor = Color::White();
    Color _redColor = Color::White();
    float _groundPSTimeAccumulator = 0.0f;
    float _flyingPSTimeAccumulator = 0.0f;
    ParticleSystem::EmitParams _flyingPSEmitParams;
    ParticleSystem::EmitParams _groundPSEmitParams;
    Random _random{0x5ca7e5u};
};

}  // namespace zorbin
