/*
 * Keeps a spring's settings and turns each change into a request to the physics world to rebuild
 * the joint. Enabling registers the component and queues the first build; a setter stores its
 * value and queues again, and several changes before the next build cost one rebuild. The anchor
 * getters read the Box2D joint while there is one.
 */
#include "engine/physics/SpringJoint2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorbin {

void SpringJoint2D::OnEnable() {
    _world = &Physics2D::World();
    _world->AddJoint(*this);
}

void SpringJoint2D::OnDisable() {
    if (_world) _world->RemoveJoint(*this);
}

void SpringJoint2D::MarkChanged() {
    // There is no world before the first enable, and after a disable the world refuses a joint it
    // no longer lists; the stored values then wait for the build that enabling queues.
    if (_world) _world->QueueJoint(*this);
}

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body) {
    _connectedBody = Handle<Rigidbody2D>(body);
    // Tells a spring meant for the world from one whose body is gone; both give null.
    _hadConnectedBody = body != nullptr;
    MarkChanged();
}

void SpringJoint2D::SetAnchor(glm::vec2 anchor) {
    _anchor = anchor;
    MarkChanged();
}

void SpringJoint2D::SetConnectedAnchor(glm::vec2 anchor) {
    _connectedAnchor = anchor;
    MarkChanged();
}

void SpringJoint2D::SetDistance(float distance) {
    _distance = distance;
    _autoConfigureDistance = false;
    MarkChanged();
}

void SpringJoint2D::SetAutoConfigureDistance(bool autoConfigure) {
    _autoConfigureDistance = autoConfigure;
    MarkChanged();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    _dampingRatio = ratio;
    MarkChanged();
}

void SpringJoint2D::SetFrequency(float hertz) {
    _frequency = hertz;
    MarkChanged();
}

void SpringJoint2D::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    MarkChanged();
}

glm::vec2 SpringJoint2D::WorldAnchor() const {
    if (_joint) {
        const b2Vec2 p = _joint->GetAnchorA();
        return {p.x, p.y};
    }
    return glm::vec2(GetTransform().TransformPoint({_anchor, 0.0f}));
}

glm::vec2 SpringJoint2D::WorldConnectedAnchor() const {
    if (_joint) {
        const b2Vec2 p = _joint->GetAnchorB();
        return {p.x, p.y};
    }
    if (Rigidbody2D* other = _connectedBody.Get())
        return glm::vec2(other->GetTransform().TransformPoint({_connectedAnchor, 0.0f}));
    return _connectedAnchor;
}

}  // namespace zorbin
