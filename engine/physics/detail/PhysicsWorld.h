#pragma once

// Internal to engine/physics: game code uses Physics2D and the components.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <box2d/box2d.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Subscription.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/RaycastHit2D.h"

namespace zorbin {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Runtime;
class SpringJoint2D;
class Transform;

// The Box2D world of one runtime and the bookkeeping around it. Per fixed step: sync what
// changed since the last step (new or changed colliders and joints, teleported bodies,
// moved static colliders, changed layers), step Box2D, write the bodies' poses into their
// Transforms; after the step, deliver the queued contact callbacks.
class PhysicsWorld final {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& Box2D() { return _world; }
    b2Body* StaticBody() const { return _staticBody; }

    glm::vec2 Gravity() const;
    void SetGravity(glm::vec2 gravity);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const { return (_collisionMask[layerA & 31] >> (layerB & 31)) & 1u; }
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    bool QueriesStartInColliders() const { return _queriesStartInColliders; }
    void SetQueriesStartInColliders(bool report) { _queriesStartInColliders = report; }

    void Step(float dt);
    void DispatchCallbacks();
    // Builds colliders and joints waiting since they were enabled or changed.
    void SyncPending();

    int CircleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance, uint32_t layerMask,
                   std::span<RaycastHit2D> results);
    int OverlapCircle(glm::vec2 point, float radius, uint32_t layerMask, std::span<Collider2D*> results);

    // Component bookkeeping.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void BodyTypeChanged() { _movingBodiesDirty = true; }
    // The body has a MovePosition/MoveRotation for the coming step.
    void QueueMove(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void QueueCollider(Collider2D& collider);
    void AddJoint(SpringJoint2D& joint);
    void RemoveJoint(SpringJoint2D& joint);
    void QueueJoint(SpringJoint2D& joint);
    // A Rigidbody2D appeared or went away: colliders below it may belong elsewhere now.
    void InvalidateAttachments() { _attachmentsDirty = true; }
    // Frees the fixtures of every collider on `body` and queues them to be rebuilt.
    void DetachColliders(Rigidbody2D& body);
    void DestroyFixtures(Collider2D& collider);
    void DestroyUnloadingSceneryFixtures();
    // A body writes its pose: its colliders' Transforms move with it, not relative to it, so
    // their change reports are ignored meanwhile.
    void BeginBodyWrite() { _ignoreWatch = true; }
    void EndBodyWrite(const Rigidbody2D& body);

    size_t BodyCount() const { return static_cast<size_t>(_world.GetBodyCount()); }

private:
    class LayerFilter final : public b2ContactFilter {
    public:
        explicit LayerFilter(const PhysicsWorld& world) : _owner(world) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    private:
        const PhysicsWorld& _owner;
    };
    class JointWatcher final : public b2DestructionListener {
    public:
        void SayGoodbye(b2Joint* joint) override;
        void SayGoodbye(b2Fixture*) override {}
    };
    // A collider's entry in the per-step change scan, kept compact: one cache line per few.
    struct ColliderSlot {
        Collider2D* collider;
        const GameObject* object;
        uint32_t version;
        int layer;
    };

    // The nearest Rigidbody2D with a body on the collider's object or its ancestors.
    static Rigidbody2D* FindRigidbody(const Collider2D& collider);
    void ResolveAttachments();
    void BuildCollider(Collider2D& collider);
    // Following game code's moves: watched Transforms report changes, and the step applies
    // them to the fixtures.
    static void OnWatchedTransformChanged(Transform& t);
    void Watch(Transform& t);
    void Unwatch(Transform& t, const void* leaving);
    void FollowMovedTransforms();
    void Follow(Collider2D& collider);
    void CheckLayers();
    void CheckLayer(Collider2D& collider);
    void BuildJoint(SpringJoint2D& joint);
    void DestroyJoint(SpringJoint2D& joint);
    void RefilterAll();
    void Deliver(const ContactTracker::Event& event);

    b2World _world;
    b2Body* _staticBody;
    ContactTracker _contacts;
    LayerFilter _filter;
    JointWatcher _jointWatcher;

    std::vector<Rigidbody2D*> _bodies;        // creation order
    std::vector<Rigidbody2D*> _movingBodies;  // the dynamic and kinematic ones, same order
    std::vector<Rigidbody2D*> _movers;        // with a move for the coming step
    bool _movingBodiesDirty = false;
    std::vector<ColliderSlot> _slots;
    std::vector<Collider2D*> _pendingColliders;
    std::vector<SpringJoint2D*> _joints;
    std::vector<SpringJoint2D*> _pendingJoints;
    std::vector<ColliderShape> _shapeScratch;
    std::vector<ContactTracker::Event> _events;
    std::vector<const Transform*> _movedTransforms;
    static PhysicsWorld* _watching;  // the world Transform changes are reported to
    bool _ignoreWatch = false;

    std::array<uint32_t, 32> _collisionMask;
    bool _attachmentsDirty = false;
    bool _dispatching = false;
    bool _queriesHitTriggers = true;
    bool _queriesStartInColliders = true;
    Runtime& _runtime;
    // Whichever ends first, the world or its runtime, ends these.
    Subscription _stepSubscription;
    Subscription _callbacksSubscription;
};

}  // namespace zorbin
