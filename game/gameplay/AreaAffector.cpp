/*
 * Trigger callbacks store one body, which FixedUpdate pushes on each physics step.
 */
#include "game/gameplay/AreaAffector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorbin {

// A collider whose object has no Rigidbody2D replaces the previous body with nothing.
void AreaAffector::OnTriggerEnter2D(Collider2D& other) {
    _affectedRigidBody = Handle<Rigidbody2D>(other.GetGameObject().GetComponent<Rigidbody2D>());
}

void AreaAffector::OnTriggerExit2D(Collider2D&) { _affectedRigidBody.Reset(); }

void AreaAffector::FixedUpdate() {
    if (Rigidbody2D* body = _affectedRigidBody.Get()) body->AddForce({_force.x, _force.y});
}

}  // namespace zorbin
