/*
 * Puts the mesh at its start offset on enabling, then lets a named coroutine bring it to local
 * zero along the curve.
 */
#include "game/effects/BGMountain.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/ExtensionMethods.h"

namespace zorbin {

void BGMountain::OnEnable() {
    if (!_meshTransform) return;
    _meshTransform->SetLocalPosition(_startOffset);
    ExtensionMethods::StartUniqueCoroutine(*this, kIntroRoutineName, IntroRoutine());
}

Routine BGMountain::IntroRoutine() {
    float elapsed = 0.0f;
    while (elapsed < _introDuration) {
        const float c = std::clamp(_animationCurve.Evaluate(elapsed / _introDuration), 0.0f, 1.0f);
        // With the default offset, a curve value of 0.25 gives a height of -3.75.
        _meshTransform->SetLocalPosition(_startOffset * (1.0f - c));
        elapsed += Time::DeltaTime();
        co_await WaitForEndOfFrame();
    }
    // The loop stops short of the curve's end, so the exact resting place is set here, also for a
    // zero duration.
    _meshTransform->SetLocalPosition(glm::vec3(0.0f));
}

}  // namespace zorbin
