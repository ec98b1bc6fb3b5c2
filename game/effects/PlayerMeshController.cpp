/*
 * Decides each frame whether the running layer shows, from ground contact, horizontal speed and
 * slope. The weight is either 0 or 1, with no fade between them.
 */
#include "game/effects/PlayerMeshController.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/GroundedCheck.h"

namespace zorbin {

void PlayerMeshController::Awake() { _animator = GetComponent<Animator>(); }

void PlayerMeshController::Update() {
    if (!_animator) return;
    const GroundedCheck* ground = _groundCheck.Get();
    const Rigidbody2D* body = _playerRigidBody.Get();
    bool running = ground && body && ground->IsGrounded() && std::fabs(body->Velocity().x) > kMinRunningSpeed;
    if (running) {
        // The angle from up comes from the normalised y. A normal of (0.6, 0.8) is about 37
        // degrees and stops the run; the clamp keeps rounding from pushing acos outside its range
        // and yielding NaN.
        const glm::vec2 n = ground->GroundNormal();
        const float length = glm::length(n);
        // A degenerate normal counts as flat ground.
        running = length < 1e-15f ||
                  glm::degrees(std::acos(std::clamp(n.y / length, -1.0f, 1.0f))) < kMaxRunningGroundAngle;
    }
    _animator->SetLayerWeight(kRunningLayer, running ? 1.0f : 0.0f);
}

}  // namespace zorbin
