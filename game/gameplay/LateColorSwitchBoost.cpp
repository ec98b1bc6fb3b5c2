/*
 * Pushes the player forward for a well-timed colour switch, through two subscriptions made in
 * Awake. A colour change re-arms the boost and pushes at once on matching ground; a landing pushes
 * if the last switch was recent enough. Both go through Push, which blocks further pushes until
 * the next change.
 */
#include "game/gameplay/LateColorSwitchBoost.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/core/Check.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/VectorAngle.h"

namespace zorbin {

void LateColorSwitchBoost::Awake() {
    _groundedCheck = GetComponent<GroundedCheck>();
    _playerMovement = GetComponent<PlayerMovement>();
    _playerColor = GetComponent<PlayerColor>();
    Check::Null(_groundedCheck);
    Check::Null(_playerMovement);
    if (!_groundedCheck || !_playerColor) return;

    _colorSubscription = _playerColor->PlayerColorDidChangeEvent.Add(*this, [this](ZorbinColor, bool) {
        _needColorSwitchForNextBoost = false;
        if (!_groundedCheck->IsGrounded()) return;
        if (!_playerColor->DoesTagMatchesPlayerColor(_groundedCheck->GroundTag())) return;
        // Gravity against the surface normal: with gravity straight down a floor gives 180
        // degrees, a wall 90 and a ceiling 0, so only upward-facing ground passes.
        if (AngleBetween(_groundedCheck->GroundNormal(), Physics2D::Gravity()) > 90.0f) Push(_boost);
    });

    _groundSubscription = _groundedCheck->GroundCollisionEnterEvent.Add(*this, [this](const CastHitInfo2D& entry, glm::vec2, int) {
        const float t = _playerColor->TimeSinceLastColorSwitch();
        if (t < 0.0f || _needColorSwitchForNextBoost || t > _maxTimeBeforeTouch) return;
        if (AngleBetween(_groundedCheck->GroundNormal(), Physics2D::Gravity()) <= 90.0f) return;
        const GameObject* touched = entry.gameObject.Get();
        if (!touched || !_playerColor->DoesTagMatchesPlayerColor(std::string_view(touched->Tag()))) return;
        const float r = t / _maxTimeBeforeTouch;
        // Fades with the square of the delay: at 0.075 s of 0.15 s, r is 0.5 and the push is 1.7 *
        // 0.75 = 1.275.
        Push(_boost * (1.0f - std::min(r * r, 1.0f)));
    });
}

void LateColorSwitchBoost::Push(float amount) {
    if (_playerMovement) _playerMovement->BoostVelocity({amount, 0.0f});
    _needColorSwitchForNextBoost = true;
    LateColorSwitchBoostEvent.Invoke();
}

}  // namespace zorbin
