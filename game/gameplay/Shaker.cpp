/*
 * Jitters the object around the local position it had at Awake, using smooth noise. Shake adds
 * time and enables the component; Update counts the time down and at zero restores the position
 * and disables it.
 */
#include "game/gameplay/Shaker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/SmoothNoise.h"

namespace zorbin {

void Shaker::Awake() { _startLocalPos = GetTransform().LocalPosition(); }

void Shaker::OnEnable() { GetTransform().SetLocalPosition(_startLocalPos); }

void Shaker::Shake(float duration) {
    if (duration <= 0.0f) return;
    SetEnabled(true);
    // Overlapping shakes add up only to the cap: 0.7 s left plus 0.5 s gives 1 s by default.
    _remainingShakeTime = std::min(_remainingShakeTime + duration, _maxShakeDuration);
}

void Shaker::Update() {
    _remainingShakeTime -= Time::DeltaTime();
    if (_remainingShakeTime <= 0.0f) {
        GetTransform().SetLocalPosition(_startLocalPos);
        SetEnabled(false);
        return;
    }
    _noiseTime += Time::DeltaTime() * _shakeSpeed * 60.0f;
    const float x = SmoothNoise::Noise01(_noiseTime, 0.0f);
    const float y = SmoothNoise::Noise01(0.0f, _noiseTime + 17.3f);
    // Subtracting 0.5 centres the noise: a sample of 0.75 at scale 0.2 moves the object by 0.05.
    GetTransform().SetLocalPosition(_startLocalPos + glm::vec3((x - 0.5f) * _shakeScale, (y - 0.5f) * _shakeScale, 0.0f));
}

}  // namespace zorbin
