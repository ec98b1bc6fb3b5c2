/*
 * Recomputes the pose from the angles captured in Awake and the level time, so skipped frames
 * leave no error behind.
 */
#include "game/effects/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace zorbin {

void Rotate::Awake() {
    _transform = &GetTransform();
    _startRotationAngles = _transform->LocalEulerAngles();
    SetEnabled(false);
}

void Rotate::Update() {
    _transform->SetLocalEulerAngles(_startRotationAngles + _rotationVector * (_speed * Time::TimeSinceLevelLoad()));
}

}  // namespace zorbin
