#include "game/effects/GroundHitDebris.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/ObjectPool.h"
#include "game/gameplay/TimeManager.h"

namespace zorbin {

void GroundHitDebris::Awake() { _timeManager = TimeManager::Instance(); }

void GroundHitDebris::OnEnable() {
    SetPosition(GetTransform().Position());
    _disappearing = false;
    _floorOffset = kFloorHeight;
    _invisibleTime = 0.0f;
    _sinkStage = SinkStageEnum::None;
    // A reactivated renderer starts unseen and hears nothing until a camera sees it, so a
    // stale "visible" from the last use would keep an off-screen piece alive for good.
    _visible = false;
}

void GroundHitDebris::FixedUpdate() {
    const float dt = Time::DeltaTime();
    _prevPos = _pos;
    _pos += _velocity * dt;
    _velocity.y -= kGravity * dt;
    if (_pos.y < _floorOffset) {
        _pos.y = _floorOffset;
        if (_velocity.y < 0.0f) _velocity.y = -kBounce * _velocity.y;
        _velocity *= kDamping;
        if (!_disappearing) {
            _disappearing = true;
            _sinkStage = SinkStageEnum::Waiting;
            _sinkStageStart = Time::GetTime();
        }
    }
}

// Game time, like the waits of a routine: a paused game freezes the sinking too.
void GroundHitDebris::Update() {
    if (_sinkStage == SinkStageEnum::None) return;
    const float elapsed = Time::GetTime() - _sinkStageStart;
    if (_sinkStage == SinkStageEnum::Waiting) {
        if (elapsed < _lifeTimeAfterGroundHit) return;
        _floorOffset = kSunkFloorHeight;
        _sinkStage = SinkStageEnum::Sinking;
        _sinkStageStart = Time::GetTime();
    } else if (elapsed >= _dissapearTime) {
        Return();
    }
}

void GroundHitDebris::LateUpdate() {
    const TimeManager* timeManager = _timeManager.Get();
    const float t = timeManager ? timeManager->InterpolationParam() : 1.0f;
    Transform& transform = GetTransform();
    transform.SetPosition(_prevPos + (_pos - _prevPos) * t);
    const float dt = Time::DeltaTime();
    transform.Rotate(_torque * dt);
    if (!_visible) _invisibleTime += dt;
    if (_invisibleTime > _maxInvisibleTime) Return();
}

void GroundHitDebris::Return() {
    _sinkStage = SinkStageEnum::None;
    ObjectPool::Recycle(GetGameObject());
}

}  // namespace zorbin
