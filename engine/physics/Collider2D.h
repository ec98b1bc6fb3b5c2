#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

class b2Body;
class b2Fixture;

namespace zorbin {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D colliders. A collider lives on the nearest Rigidbody2D of its object or its
// ancestors; without one it becomes a fixture of the world's shared static body (a level's
// hundreds of platforms then cost one body). Fixtures are (re)built at the next physics sync
// after a change, so components may be added in any order.
class Collider2D : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    glm::vec2 Offset() const { return _offset; }
    void SetOffset(glm::vec2 offset);
    // Triggers report overlaps (OnTriggerEnter2D/Exit2D) and push nothing.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Combined per contact as sqrt(a * b), like Box2D.
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    // Restitution; the larger of the two applies.
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);
    // Mass per square unit; the body's mass is the sum over its colliders.
    float Density() const { return _density; }
    void SetDensity(float density);

    // The body the collider moves with; null when it belongs to the static scenery.
    Rigidbody2D* AttachedRigidbody() const { return _rigidbody; }
    // Box2D fixtures built for it (a concave polygon or an edge chain makes several).
    int FixtureCount() const { return static_cast<int>(_fixtures.size()); }

protected:
    Collider2D() = default;
    // The outline in the collider's own coordinates, offset included.
    virtual void AppendShapes(std::vector<ColliderShape>& out) const = 0;
    // For messages.
    virtual const char* ColliderTypeName() const = 0;
    // Derived setters call this when the outline changes.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    b2Body* _body = nullptr;           // body holding the fixtures
    b2Body* _ownStaticBody = nullptr;  // a moved static collider gets a body of its own
    Rigidbody2D* _rigidbody = nullptr;
    std::vector<b2Fixture*> _fixtures;
    std::array<float, 6> _builtAffine{};  // collider-to-body mapping the fixtures were built with
    int _slot = -1;                    // index in the world's collider table
    bool _queued = false;              // waiting for a rebuild
    bool _warnedEmpty = false;

    glm::vec2 _offset{0.0f};
    bool _isTrigger = false;
    float _friction = 0.4f;  // the host engines' default material
    float _bounciness = 0.0f;
    float _density = 1.0f;
};

}  // namespace zorbin
