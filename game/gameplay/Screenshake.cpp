/*
 * Displaces the object along two sine waves whose size follows a strength curve. Shake stores the
 * settings and enables the component; LateUpdate then runs until the duration is over, puts the
 * local position back to zero and disables the component, so the object has to rest at its
 * parent's origin.
 */
#include "game/gameplay/Screenshake.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace zorbin {

void Screenshake::Shake(float duration, glm::vec2 strength, float speed) {
    _speed = speed;
    // A random phase keeps successive shakes from starting in the same direction.
    _randomOffset = _random.Range(0.0f, 10.0f);
    _elapsedTime = 0.0f;
    _duration = duration;
    _strength = strength;
    SetEnabled(true);
}

void Screenshake::LateUpdate() {
    const float k = _duration > 0.0f ? _strengthCurve(_elapsedTime / _duration) : 0.0f;
    const float t = _elapsedTime;
    GetTransform().SetLocalPosition({_strength.x * k * std::sin(_speed * t + _randomOffset),
                                     _strength.y * k * std::sin(_randomOffset + _speed * t * 1.3f), 0.0f});
    _elapsedTime += _unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (_elapsedTime >= _duration) {
        GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        SetEnabled(false);
    }
}

}  // namespace zorbin
