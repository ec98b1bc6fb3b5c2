/*
 * Moves the object to its latest target along an eased curve, in local or world space.
 * SetTargetPos stores the target and starts the named coroutine Ease, which writes one position
 * per frame.
 */
#include "game/gameplay/TweenPosition.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/ExtensionMethods.h"

namespace zorbin {

void TweenPosition::SetTargetPos(const glm::vec3& target) {
    const glm::vec3 d = target - _targetPos;
    // Compares squared length, so targets closer than about 0.00001 units to the old one do not
    // restart the ease.
    if (glm::dot(d, d) < 9.9999994e-11f) return;
    _targetPos = target;
    // On an inactive object the target is only stored; no movement starts.
    if (GetGameObject().ActiveInHierarchy()) ExtensionMethods::StartUniqueCoroutine(*this, "Ease", Ease());
}

Routine TweenPosition::Ease() {
    Transform& t = GetTransform();
    const glm::vec3 start = _localPosition ? t.LocalPosition() : t.Position();
    float elapsed = 0.0f;
    while (elapsed < _duration) {
        const glm::vec3 p = start + (_targetPos - start) * std::clamp(_animationCurve(elapsed / _duration), 0.0f, 1.0f);
        if (_localPosition) t.SetLocalPosition(p);
        else t.SetPosition(p);
        elapsed += _unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        co_await WaitForEndOfFrame();
    }
    // Lands exactly on the target whatever the curve ends at; a duration of 0 comes straight here.
    if (_localPosition) t.SetLocalPosition(_targetPos);
    else t.SetPosition(_targetPos);
}

}  // namespace zorbin
