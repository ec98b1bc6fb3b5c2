#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class TimeManager;

// One pooled piece of landing debris. It flies on its own tiny ballistic model (gravity,
// one bounce plane, damping) stepped with physics and drawn interpolated between steps; a
// second after it first reaches the plane it sinks through it and goes back to the pool,
// or sooner once it has spent long enough out of sight.
class GroundHitDebris final : public Component {
public:
    static constexpr float kGravity = 10.0f;
    static constexpr float kBounce = 0.3f;
    static constexpr float kDamping = 0.9f;
    // The level's base line, not the surface that was hit.
    static constexpr float kFloorHeight = 0.1f;
    static constexpr float kSunkFloorHeight = -0.1f;

    const glm::vec3& Position() const { return _pos; }
    // Teleports: no interpolation from the old position.
    void SetPosition(const glm::vec3& pos) {
        _pos = pos;
        _prevPos = pos;
    }
    const glm::vec3& Velocity() const { return _velocity; }
    void SetVelocity(const glm::vec3& velocity) { _velocity = velocity; }
    const glm::vec3& Torque() const { return _torque; }
    void SetTorque(const glm::vec3& torque) { _torque = torque; }
    bool Disappearing() const { return _disappearing; }
    float FloorOffset() const { return _floorOffset; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnBecameVisible() override { _visible = true; }
    void OnBecameInvisible() override { _visible = false; }

    float _lifeTimeAfterGroundHit = 1.0f;
    float _maxInvisibleTime = 0.3f;
    float _dissapearTime = 0.5f;

private:
    enum class SinkStageEnum { None, Waiting, Sinking };

    void Return();

    Handle<TimeManager> _timeManager;
    glm::vec3 _pos{0.0f};
    glm::vec3 _prevPos{0.0f};
    glm::vec3 _velocity{0.0f};
    glm::vec3 _torque{0.0f};
    float _floorOffset = kFloorHeight;
    float _invisibleTime = 0.0f;
    bool _disappearing = false;
    bool _visible = false;
    // The sinking sequence is a timer rather than a routine: a routine per landing piece
    // would allocate its frame in steady play.
    SinkStageEnum _sinkStage = SinkStageEnum::None;
    float _sinkStageStart = 0.0f;
};

}  // namespace zorbin
