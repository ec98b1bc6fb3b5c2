/*
 * Looks up the object, Transform and bodies through the two stored colliders at each call, so both
 * colliders must still exist by then.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace zorbin {

GameObject& Collision2D::GetGameObject() const { return _collider->GetGameObject(); }

Transform& Collision2D::GetTransform() const { return _collider->GetTransform(); }

Rigidbody2D* Collision2D::Rigidbody() const { return _collider->AttachedRigidbody(); }

Rigidbody2D* Collision2D::OtherRigidbody() const { return _otherCollider->AttachedRigidbody(); }

}  // namespace zorbin
