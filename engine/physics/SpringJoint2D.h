#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class b2DistanceJoint;

namespace zorbin {

class PhysicsWorld;
class Rigidbody2D;

// A spring between this object's Rigidbody2D and a connected one, or a point of the world
// when none is connected. It is a Box2D distance joint whose stiffness and damping come from
// the frequency and damping ratio and the bodies' masses, so an undamped mass oscillates with
// period 1 / frequency. Frequency 0 makes the link rigid. Anchors are in the local space of
// their object (the connected anchor in world space without a connected body).
class SpringJoint2D final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Rigidbody2D* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    glm::vec2 Anchor() const { return _anchor; }
    void SetAnchor(glm::vec2 anchor);
    glm::vec2 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(glm::vec2 anchor);
    // The rest length. With auto-configure on, it is measured between the anchors when the
    // joint is made; setting a distance turns that off.
    float Distance() const { return _distance; }
    void SetDistance(float distance);
    bool AutoConfigureDistance() const { return _autoConfigureDistance; }
    void SetAutoConfigureDistance(bool autoConfigure);
    float DampingRatio() const { return _dampingRatio; }
    void SetDampingRatio(float ratio);
    float Frequency() const { return _frequency; }
    void SetFrequency(float hertz);
    // Whether the two connected bodies still collide with each other.
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    bool IsConnected() const { return _joint != nullptr; }
    glm::vec2 WorldAnchor() const;
    glm::vec2 WorldConnectedAnchor() const;

private:
    friend class PhysicsWorld;

    void MarkChanged();

    PhysicsWorld* _world = nullptr;
    b2DistanceJoint* _joint = nullptr;
    bool _queued = false;
    bool _warned = false;
    bool _hadConnectedBody = false;
    float _builtMassA = -1.0f;
    float _builtMassB = -1.0f;

    Handle<Rigidbody2D> _connectedBody;
    glm::vec2 _anchor{0.0f};
    glm::vec2 _connectedAnchor{0.0f};
    float _distance = 1.0f;
    bool _autoConfigureDistance = true;
    float _dampingRatio = 0.0f;
    float _frequency = 1.0f;
    bool _enableCollision = false;
};

}  // namespace zorbin
