#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

class b2Body;

namespace zorbin {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Continuous treats the body as a Box2D bullet: no tunnelling through other moving bodies
// (every dynamic body is already swept against the static scenery).
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class ForceMode2D { Force, Impulse };

// A Box2D body driving its object's Transform. After each step the body writes its pose
// into the Transform (x, y and the rotation about z; z and the tilt about x and y stay);
// a Transform moved by game code teleports the body before the next step. Angles are
// degrees, lengths world units (one metre each). Settings made before the body exists (the
// object inactive) are applied when it is created.
class Rigidbody2D final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RigidbodyType2D BodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);

    glm::vec2 Position() const;
    // Teleports the body and its Transform at once.
    void SetPosition(glm::vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);

    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    glm::vec2 PointVelocity(glm::vec2 worldPoint) const;
    glm::vec2 WorldCenterOfMass() const;

    // The mass comes from the colliders' densities and areas unless set explicitly.
    float Mass() const;
    void SetMass(float mass);
    bool UseAutoMass() const { return _useAutoMass; }
    void SetUseAutoMass(bool useAutoMass);
    float Inertia() const;

    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D CollisionDetectionMode() const { return _collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    // A body that is not simulated keeps its state but neither moves nor touches anything:
    // its contacts end (with exit callbacks) and queries do not see its colliders.
    bool Simulated() const { return _simulated; }
    void SetSimulated(bool simulated);

    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    // A Force acts during the coming step only (add it every step to keep pushing); an
    // Impulse changes the velocity at once.
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to the pose during the coming step by giving it the velocity that gets
    // it there, so it pushes what it meets on the way (kinematic platforms). The velocity
    // the body had is restored after the step. Box2D caps a step's travel at 2 units.
    void MovePosition(glm::vec2 position);
    void MoveRotation(float degrees);

    // The colliders built onto this body.
    const std::vector<Collider2D*>& AttachedColliders() const { return _colliders; }

private:
    friend class PhysicsWorld;

    void CreateBody();
    void ApplyMass();
    void UpdateEnabled();
    bool WantsEnabled() const;
    void SyncFromTransform();
    void ApplyMove(float dt);
    void FinishMove();
    void WriteTransform();
    void RecordTransform();

    PhysicsWorld* _world = nullptr;
    b2Body* _body = nullptr;
    std::vector<Collider2D*> _colliders;
    int _index = -1;  // in the world's body list
    bool _queuedMove = false;

    // Transform bookkeeping: the Transform's version and pose, and the body's pose, when the
    // two were last made to agree. Version bumps without a pose change (a tilt about x, a
    // parent's scale) teleport nothing.
    uint32_t _syncedVersion = 0;
    glm::vec2 _transformPosition{0.0f};
    float _transformAngle = 0.0f;  // radians
    glm::vec2 _bodyPosition{0.0f};
    float _bodyAngle = 0.0f;

    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    bool _movedPosition = false;  // this step runs a move: restore the velocity after it
    bool _movedRotation = false;
    glm::vec2 _movePosition{0.0f};
    float _moveRotation = 0.0f;  // radians
    glm::vec2 _velocityBeforeMove{0.0f};
    float _angularVelocityBeforeMove = 0.0f;

    // Settings; the body holds the live values once it exists.
    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    glm::vec2 _velocity{0.0f};
    float _angularVelocity = 0.0f;  // radians per second
    float _mass = 1.0f;             // used when auto mass is off
    bool _useAutoMass = true;
    float _gravityScale = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;  // keeps a free spin from lasting forever
    bool _freezeRotation = false;
    bool _simulated = true;
    CollisionDetectionMode2D _collisionDetection = CollisionDetectionMode2D::Discrete;
};

}  // namespace zorbin
