#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace zorbin {

void Collider2D::OnEnable() {
    _world = &Physics2D::World();
    _world->AddCollider(*this);
}

// Freeing the fixtures ends their contacts: the partners get their exit callbacks.
void Collider2D::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

// Exits that name this collider must reach the partners while it still exists.
void Collider2D::OnDestroy() {
    if (_world) _world->DispatchCallbacks();
}

void Collider2D::MarkShapeChanged() {
    if (_world) _world->QueueCollider(*this);
}

void Collider2D::SetOffset(glm::vec2 offset) {
    if (offset == _offset) return;
    _offset = offset;
    MarkShapeChanged();
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger) return;
    _isTrigger = isTrigger;
    MarkShapeChanged();
}

// Box2D mixes friction and restitution into each contact when it is made, so material
// changes rebuild the fixtures (their contacts are remade without callbacks).
void Collider2D::SetFriction(float friction) {
    if (friction == _friction) return;
    _friction = friction;
    MarkShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    if (bounciness == _bounciness) return;
    _bounciness = bounciness;
    MarkShapeChanged();
}

void Collider2D::SetDensity(float density) {
    if (density == _density) return;
    _density = density;
    MarkShapeChanged();
}

}  // namespace zorbin
