/*
 * Moves its object by a fixed velocity each frame, scaled by frame time so speed doesn't depend on
 * frame rate.
 */
#include "game/effects/MoveInDirection.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace zorbin {

void MoveInDirection::Awake() { _transform = &GetTransform(); }

void MoveInDirection::Update() { _transform->SetPosition(_transform->Position() + _direction * Time::DeltaTime()); }

}  // namespace zorbin
