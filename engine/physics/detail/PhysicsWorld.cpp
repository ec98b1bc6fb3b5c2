/*
 * Runs the Box2D world behind colliders, rigid bodies and spring joints, and reports contacts and
 * query results in the engine's terms. Components register and queue themselves; pending colliders
 * and joints are built at the start of a step or a query. A step then takes in Transforms moved by
 * game code, advances Box2D and writes the moving bodies' poses back, while contact changes gather
 * in the tracker until DispatchCallbacks delivers them. Box2D's user data points back at the
 * components, so a component must be removed here before it dies.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsMath.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/ShapeQuery.h"
#include "engine/physics/SpringJoint2D.h"

namespace zorbin {

using namespace physics;

namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Box2D merges polygon points closer than half a linear slop; staying clear of that keeps
// its hull step from falling back to a default box on degenerate input.
constexpr float kWeldDistance = 0.75f * b2_linearSlop;
constexpr float kMinPolygonArea = 1e-6f;

// Returns false, leaving the shape unset, for a non-finite point, fewer than three distinct points
// or almost no area. Points past Box2D's vertex limit are dropped.
bool MakePolygon(const b2Vec2* points, int count, b2PolygonShape& shape) {
    b2Vec2 kept[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count && i < b2_maxPolygonVertices; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
        bool unique = true;
        for (int j = 0; j < n && unique; ++j) unique = b2DistanceSquared(points[i], kept[j]) >= kWeldDistance * kWeldDistance;
        if (unique) kept[n++] = points[i];
    }
    if (n < 3) return false;
    float area = 0.0f;
    // Each cross product is twice the signed area of a triangle fanned from the first point; the
    // absolute value below makes the winding irrelevant. The square (0,0), (1,0), (1,1), (0,1)
    // sums to 0 + 1 + 1 + 0 = 2, an area of 1.
    for (int i = 0; i < n; ++i) area += b2Cross(kept[i] - kept[0], kept[(i + 1) % n] - kept[0]);
    if (std::fabs(0.5f * area) < kMinPolygonArea) return false;
    shape.Set(kept, n);
    return true;
}

bool IsDying(const GameObject& go) {
    for (const Transform* t = &go.GetTransform(); t; t = t->Parent())
        if (t->GetGameObject().IsDestroying()) return true;
    return false;
}

// Calls `call` on every component of `go` that overrides a hook of `phase`, while the object
// stays active and alive (a callback may deactivate or destroy it).
template <typename F>
void CallOn(GameObject& go, uint32_t phase, F&& call) {
    // Index and size are read afresh on each turn, since a callback may add or remove components
    // and so invalidate an iterator.
    for (size_t i = 0; i < go.Components().size(); ++i) {
        if (!go.ActiveInHierarchy() || IsDying(go)) return;
        Component* c = go.Components()[i].get();
        if (c->Phases() & phase) call(*c);
    }
}

// The collider's own object and, for a compound body, the object holding the Rigidbody2D.
template <typename F>
void CallReceivers(Collider2D& self, uint32_t phase, F&& call) {
    GameObject& own = self.GetGameObject();
    Rigidbody2D* rb = self.AttachedRigidbody();
    GameObject* bodyObject = rb ? &rb->GetGameObject() : nullptr;
    CallOn(own, phase, call);
    // When the body sits on the collider's own object, this test keeps its components from being
    // called twice.
    if (bodyObject && bodyObject != &own) CallOn(*bodyObject, phase, call);
}

// Keeps `results[0..count)` sorted by distance with one entry per collider.
void InsertHit(std::span<RaycastHit2D> results, int& count, const RaycastHit2D& hit) {
    for (int i = 0; i < count; ++i) {
        // A collider made of several fixtures can report several hits, and only the nearest stays.
        // A farther new hit is dropped; a nearer one removes the old entry and is then inserted
        // like any other.
        if (results[static_cast<size_t>(i)].collider != hit.collider) continue;
        if (results[static_cast<size_t>(i)].distance <= hit.distance) return;
        for (int j = i; j + 1 < count; ++j) results[static_cast<size_t>(j)] = results[static_cast<size_t>(j + 1)];
        --count;
        break;
    }
    const int capacity = static_cast<int>(results.size());
    // The place is searched from the far end, and a full span gives up its farthest hit. With room
    // for three and distances 1, 4, 6, a hit at 5 lands at index 2 and replaces the 6, while a hit
    // at 7 gets position 3 and is dropped.
    int pos = count;
    while (pos > 0 && results[static_cast<size_t>(pos - 1)].distance > hit.distance) --pos;
    if (pos >= capacity) return;
    const int last = std::min(count, capacity - 1);
    for (int j = last; j > pos; --j) results[static_cast<size_t>(j)] = results[static_cast<size_t>(j - 1)];
    results[static_cast<size_t>(pos)] = hit;
    count = std::min(count + 1, capacity);
}

// Box2D hands over the fixtures whose broad-phase boxes meet the query box, in no useful order.
// One that passes the layer and trigger filters gets an exact sweep, and its hit is merged into
// the sorted results; count is the number of valid entries at the front of the span.
class CastCallback final : public b2QueryCallback {
public:
    CastCallback(b2Vec2 origin, float radius, b2Vec2 direction, float length, uint32_t mask, bool hitTriggers,
                 bool startInside, std::span<RaycastHit2D> results)
        : _origin(origin), _radius(radius), _direction(direction), _length(length), _mask(mask),
          _hitTriggers(hitTriggers), _startInside(startInside), _results(results) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(fixture);
        if (!collider) return true;
        if (!((_mask >> (collider->GetGameObject().Layer() & 31)) & 1u)) return true;
        if (fixture->IsSensor() && !_hitTriggers) return true;
        ShapeQuery::Hit h;
        if (!ShapeQuery::Sweep(*fixture, _origin, _radius, _direction, _length, h)) return true;
        if (h.startedInside && !_startInside) return true;
        RaycastHit2D hit;
        hit.point = ToGlm(h.point);
        hit.normal = ToGlm(h.normal);
        hit.centroid = ToGlm(_origin + h.distance * _direction);
        hit.distance = h.distance;
        // A cast of zero length is an overlap test at the origin, so the fraction stays 0 instead
        // of dividing by zero.
        hit.fraction = _length > 0.0f ? h.distance / _length : 0.0f;
        hit.collider = collider;
        InsertHit(_results, count, hit);
        // Goes on even when the results are full, because a later fixture may be nearer.
        return true;
    }

    int count = 0;

private:
    b2Vec2 _origin;
    float _radius;
    b2Vec2 _direction;
    float _length;
    uint32_t _mask;
    bool _hitTriggers;
    bool _startInside;
    std::span<RaycastHit2D> _results;
};

// Collects distinct colliders in the order Box2D reports them, without sorting. The span needs
// room for at least one entry, since the query stops only after a write has filled it.
class OverlapCallback final : public b2QueryCallback {
public:
    OverlapCallback(b2Vec2 center, float radius, uint32_t mask, bool hitTriggers, std::span<Collider2D*> results)
        : _center(center), _radius(radius), _mask(mask), _hitTriggers(hitTriggers), _results(results) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(fixture);
        if (!collider) return true;
        if (!((_mask >> (collider->GetGameObject().Layer() & 31)) & 1u)) return true;
        if (fixture->IsSensor() && !_hitTriggers) return true;
        for (int i = 0; i < count; ++i)
            if (_results[static_cast<size_t>(i)] == collider) return true;
        if (!ShapeQuery::Overlaps(*fixture, _center, _radius)) return true;
        _results[static_cast<size_t>(count++)] = collider;
        return count < static_cast<int>(_results.size());
    }

    int count = 0;

private:
    b2Vec2 _center;
    float _radius;
    uint32_t _mask;
    bool _hitTriggers;
    std::span<Collider2D*> _results;
};

}  // namespace

Rigidbody2D* PhysicsWorld::FindRigidbody(const Collider2D& c) {
    // Most of a level's colliders have no body above them, and a level has few bodies: asking
    // each body whether it stands above the collider spares a look through every ancestor's
    // components (a reload looks again at each of the thousands of colliders it kept).
    constexpr size_t kFewBodies = 16;
    const auto* bodies = Runtime::Current().ComponentsOfExactType(typeid(Rigidbody2D));
    if (!bodies) return nullptr;
    if (bodies->size() <= kFewBodies &&
        std::none_of(bodies->begin(), bodies->end(), [&](const Component* b) { return c.GetTransform().IsChildOf(b->GetTransform()); }))
        return nullptr;
    // The walk starts at the collider's own object, and the nearest Rigidbody2D with a live Box2D
    // body wins; one without a body is passed over in favour of one higher up.
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
        if (Rigidbody2D* rb = t->GetGameObject().GetComponent<Rigidbody2D>(); rb && rb->_body) return rb;
    return nullptr;
}

// --- world ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Runtime& runtime) : _world(b2Vec2(0.0f, -9.81f)), _filter(*this), _runtime(runtime) {
    _collisionMask.fill(0xFFFFFFFFu);
    _world.SetContactListener(&_contacts);
    _world.SetContactFilter(&_filter);
    _world.SetDestructionListener(&_jointWatcher);
    b2BodyDef def;
    def.type = b2_staticBody;
    // Colliders without a rigidbody share this one body at the origin until they first move, so
    // their shapes are built in world coordinates.
    _staticBody = _world.CreateBody(&def);

    _bodies.reserve(256);
    _movingBodies.reserve(256);
    _movers.reserve(64);
    _slots.reserve(1024);
    _pendingColliders.reserve(256);
    _joints.reserve(64);
    _pendingJoints.reserve(64);
    _shapeScratch.reserve(64);
    _events.reserve(256);

    _movedTransforms.reserve(256);
    // The watcher is a static function and finds its world through this pointer; the newest world
    // takes over from an earlier one.
    _watching = this;
    Transform::SetWatcher(Transform::kWatchPhysics, &PhysicsWorld::OnWatchedTransformChanged);
    _stepSubscription = runtime.PhysicsStepEvent.Add([this](float dt) { Step(dt); });
    _callbacksSubscription = runtime.PhysicsCallbacksEvent.Add([this] { DispatchCallbacks(); });
}

PhysicsWorld::~PhysicsWorld() {
    // A newer world may have taken over the watch; clearing the pointer then would cut that world
    // off from its moves.
    if (_watching == this) _watching = nullptr;
}

glm::vec2 PhysicsWorld::Gravity() const { return ToGlm(_world.GetGravity()); }

void PhysicsWorld::SetGravity(glm::vec2 gravity) {
    _world.SetGravity(ToB2(gravity));
    // Sleeping bodies would otherwise ignore the new gravity until something touches them.
    for (Rigidbody2D* rb : _bodies)
        if (rb->_body && rb->_body->GetType() == b2_dynamicBody) rb->_body->SetAwake(true);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Warning("Physics2D.IgnoreLayerCollision: layers must be between 0 and 31, got " + std::to_string(layerA) +
                     " and " + std::to_string(layerB));
        return;
    }
    // The table is kept symmetric: ignoring layers 3 and 5 clears bit 5 of mask 3 and bit 3 of
    // mask 5. One mask therefore shows whether anything changed, and repeating a setting costs no
    // refilter.
    const uint32_t before = _collisionMask[static_cast<size_t>(layerA)];
    if (ignore) {
        _collisionMask[static_cast<size_t>(layerA)] &= ~(1u << layerB);
        _collisionMask[static_cast<size_t>(layerB)] &= ~(1u << layerA);
    } else {
        _collisionMask[static_cast<size_t>(layerA)] |= 1u << layerB;
        _collisionMask[static_cast<size_t>(layerB)] |= 1u << layerA;
    }
    if (before != _collisionMask[static_cast<size_t>(layerA)]) RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !LayersCollide(layerA, layerB);
}

void PhysicsWorld::RefilterAll() {
    // Existing contacts are re-checked (and ended) at the next step; new pairs are found.
    for (ColliderSlot& s : _slots)
        for (b2Fixture* f : s.collider->_fixtures) f->Refilter();
}

// Takes the place of Box2D's default category and mask test. Layers are read from the objects at
// the time of the call, so a new pair is judged by the present layers without any copy in the
// fixtures.
bool PhysicsWorld::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return _owner.LayersCollide(ca->GetGameObject().Layer(), cb->GetGameObject().Layer());
}

// Called for joints that die with a body, not for those passed to DestroyJoint. Clearing the
// pointer leaves the component listed without a joint, so ResolveAttachments can queue it again.
void PhysicsWorld::JointWatcher::SayGoodbye(b2Joint* joint) {
    // Box2D destroys the joints of a destroyed body itself.
    if (auto* spring = reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer)) spring->_joint = nullptr;
}

// --- stepping ------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Written this way round so that a NaN is rejected along with zero and negative values.
    if (!(dt > 0.0f)) return;
    // Pending builds come first: the moves, layer checks and spring masses below work on finished
    // fixtures and joints.
    SyncPending();
    if (_movingBodiesDirty) {
        _movingBodiesDirty = false;
        _movingBodies.clear();
        for (Rigidbody2D* rb : _bodies)
            if (rb->_bodyType != RigidbodyType2D::Static) _movingBodies.push_back(rb);
    }
    FollowMovedTransforms();
    // Comes after the followed Transforms, so a move starts from the pose game code last set.
    for (Rigidbody2D* rb : _movers) rb->ApplyMove(dt);
    CheckLayers();
    for (SpringJoint2D* j : _joints) {
        if (!j->_joint) continue;
        const float ma = j->_joint->GetBodyA()->GetMass(), mb = j->_joint->GetBodyB()->GetMass();
        if (ma == j->_builtMassA && mb == j->_builtMassB) continue;
        // The spring's stiffness is mass times (2 pi f)^2: keep the frequency when masses change.
        float stiffness = 0.0f, damping = 0.0f;
        // At frequency 0 both values stay 0, and the equal length limits set in BuildJoint hold
        // the link rigid.
        if (j->_frequency > 0.0f)
            b2LinearStiffness(stiffness, damping, j->_frequency, j->_dampingRatio, j->_joint->GetBodyA(),
                              j->_joint->GetBodyB());
        j->_joint->SetStiffness(stiffness);
        j->_joint->SetDamping(damping);
        j->_builtMassA = ma;
        j->_builtMassB = mb;
    }
    // The world is made with every runtime; with only the shared static body (static colliders
    // never touch each other) and no joints, Box2D's step would change nothing.
    if (_world.GetBodyCount() > 1 || _world.GetJointCount() > 0)
        _world.Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
    // A move lasts for one step. FinishMove has to follow the Box2D step it served, and clearing
    // the flag lets the body queue a move for the next one.
    for (Rigidbody2D* rb : _movers) {
        rb->FinishMove();
        rb->_queuedMove = false;
    }
    _movers.clear();
    for (Rigidbody2D* rb : _movingBodies) rb->WriteTransform();
}

// Brings Box2D up to date with queued changes. The order matters: resolving attachments may queue
// colliders and joints, colliders give bodies their mass, and a joint's stiffness is computed from
// those masses.
void PhysicsWorld::SyncPending() {
    if (_attachmentsDirty) ResolveAttachments();
    if (!_pendingColliders.empty()) {
        // Indexing, and clearing the flag before the build, let a collider queued during the loop
        // be appended and built in the same pass.
        for (size_t i = 0; i < _pendingColliders.size(); ++i) {
            Collider2D* c = _pendingColliders[i];
            c->_queued = false;
            BuildCollider(*c);
        }
        _pendingColliders.clear();
    }
    if (!_pendingJoints.empty()) {
        for (size_t i = 0; i < _pendingJoints.size(); ++i) {
            SpringJoint2D* j = _pendingJoints[i];
            j->_queued = false;
            BuildJoint(*j);
        }
        _pendingJoints.clear();
    }
}

// Queues colliders whose nearest live body is no longer the one they were built on, and gives
// joints without a Box2D joint another try, as a body they lacked may exist by now.
void PhysicsWorld::ResolveAttachments() {
    _attachmentsDirty = false;
    for (ColliderSlot& s : _slots) {
        Collider2D& c = *s.collider;
        if (!c._queued && FindRigidbody(c) != c._rigidbody) QueueCollider(c);
    }
    for (SpringJoint2D* j : _joints)
        if (!j->_joint) QueueJoint(*j);
}

PhysicsWorld* PhysicsWorld::_watching = nullptr;

// Only notes the Transform; the work waits for FollowMovedTransforms. While _ignoreWatch is set,
// until EndBodyWrite, changes are dropped, so a pose written by a body is not taken for a move by
// game code.
void PhysicsWorld::OnWatchedTransformChanged(Transform& t) {
    if (!_watching || _watching->_ignoreWatch) return;
    std::vector<const Transform*>& moved = _watching->_movedTransforms;
    if (!moved.empty() && moved.back() == &t) return;  // SetPosition then SetRotation
    if (moved.size() == moved.capacity()) {
        // While no step runs (time scale 0) scenery may go on moving: keep each transform
        // once, in the order of its first move, rather than growing without bound.
        size_t kept = 0;
        // Compacts in place: A, B, A, C, B becomes A, B, C. This search runs only when the vector
        // is full, so ordinary moves do not pay for it; with no duplicates to drop, the push below
        // still grows the list.
        for (size_t i = 0; i < moved.size(); ++i)
            if (std::find(moved.begin(), moved.begin() + static_cast<long>(kept), moved[i]) ==
                moved.begin() + static_cast<long>(kept))
                moved[kept++] = moved[i];
        moved.resize(kept);
        if (std::find(moved.begin(), moved.end(), &t) != moved.end()) return;
    }
    moved.push_back(&t);
}

void PhysicsWorld::Watch(Transform& t) { t.SetWatched(Transform::kWatchPhysics, true); }

// A collider and a body on one object share a single watch, which ends only when no other
// registered one is left. The component that leaves still has its slot or index at this point,
// hence the argument naming it.
void PhysicsWorld::Unwatch(Transform& t, const void* leaving) {
    for (const auto& component : t.GetGameObject().Components()) {
        const Component* other = component.get();
        if (other == leaving) continue;
        const auto* c = dynamic_cast<const Collider2D*>(other);
        const auto* rb = dynamic_cast<const Rigidbody2D*>(other);
        if ((c && c->_slot >= 0) || (rb && rb->_index >= 0)) return;  // still followed for another
    }
    t.SetWatched(Transform::kWatchPhysics, false);
    // The list holds bare pointers; an entry left here could outlive its Transform.
    std::erase(_movedTransforms, &t);
}

// Refilter makes Box2D put the fixture's existing contacts through the filter again; the stored
// layer keeps that from being repeated until the layer next changes.
void PhysicsWorld::CheckLayer(Collider2D& c) {
    ColliderSlot& s = _slots[static_cast<size_t>(c._slot)];
    const int layer = s.object->Layer();
    if (s.layer == layer) return;
    s.layer = layer;
    for (b2Fixture* f : c._fixtures) f->Refilter();
}

void PhysicsWorld::CheckLayers() {
    // Layers have no change signal: look where a change matters at once, the colliders of
    // moving bodies and both sides of every touching pair. Other colliders' new layers
    // decide their new pairs by themselves (the filter reads them).
    for (Rigidbody2D* rb : _movingBodies)
        for (Collider2D* c : rb->_colliders) CheckLayer(*c);
    // Refilter only marks contacts for the next step, so the pair list does not change while it is
    // walked.
    _contacts.ForEachTouchingPair([this](Collider2D& a, Collider2D& b) {
        if (a._slot >= 0) CheckLayer(a);
        if (b._slot >= 0) CheckLayer(b);
    });
}

void PhysicsWorld::FollowMovedTransforms() {
    // Transforms game code moved since the last step, as their watch reported them.
    for (size_t i = 0; i < _movedTransforms.size(); ++i) {
        for (const auto& component : _movedTransforms[i]->GetGameObject().Components()) {
            if (auto* c = dynamic_cast<Collider2D*>(component.get())) {
                if (c->_slot >= 0) Follow(*c);
            } else if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get())) {
                if (rb->_index >= 0) rb->SyncFromTransform();
            }
        }
    }
    _movedTransforms.clear();
}

// Applies a Transform change at the least cost: nothing when the version is unchanged or a build
// is already queued, a new pose for the collider's own static body when its shape in that body's
// frame is the same, and a rebuild when the shape differs.
void PhysicsWorld::Follow(Collider2D& c) {
    ColliderSlot& s = _slots[static_cast<size_t>(c._slot)];
    const Transform& t = c.GetTransform();
    if (s.version == t.ChangeVersion()) return;
    s.version = t.ChangeVersion();
    CheckLayer(c);
    if (c._queued) return;
    if (c._rigidbody) {
        // The body moves its colliders itself; only a change relative to it (a child moved, a
        // scale) rebuilds.
        const Affine2D rel = RelativeTo(FrameOf(c._rigidbody->GetTransform()), WorldAffine(t));
        // For a child 1 unit to the right of an unrotated body that moves from x = 0 to x = 5, the
        // relative offset is 1 before and after, so nothing is rebuilt.
        if (!rel.Near(c._builtAffine)) BuildCollider(c);
    } else if (c._ownStaticBody) {
        const Frame2D f = FrameOf(t);
        // Seen from the object's own frame, position and rotation about z drop out, so a plain
        // move passes this test and a changed scale does not.
        if (RelativeTo(f, WorldAffine(t)).Near(c._builtAffine)) {
            c._ownStaticBody->SetTransform(f.position, f.angle);
        } else {
            BuildCollider(c);
        }
    } else if (!WorldAffine(t).Near(c._builtAffine)) {
        // A static collider that moves gets a body of its own, so following its object costs
        // one fixture, not a resync of the whole scenery.
        const Frame2D f = FrameOf(t);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = f.position;
        def.angle = f.angle;
        c._ownStaticBody = _world.CreateBody(&def);
        BuildCollider(c);
    }
}

// The body's write changes the versions of its colliders' Transforms. Recording the new ones makes
// Follow return early instead of checking colliders against a pose the body itself gave them.
void PhysicsWorld::EndBodyWrite(const Rigidbody2D& body) {
    _ignoreWatch = false;
    for (Collider2D* c : body._colliders)
        if (c->_slot >= 0) _slots[static_cast<size_t>(c->_slot)].version = c->GetTransform().ChangeVersion();
}

// --- colliders -----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c._slot >= 0) return;
    c._slot = static_cast<int>(_slots.size());
    const GameObject& go = c.GetGameObject();
    _slots.push_back({&c, &go, go.GetTransform().ChangeVersion(), go.Layer()});
    Watch(c.GetGameObject().GetTransform());
    QueueCollider(c);
}

// Must run while the collider is still whole: destroying a touching fixture makes Box2D call
// EndContact, which reads the collider behind it.
void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (c._slot < 0) return;
    Unwatch(c.GetGameObject().GetTransform(), &c);
    // Comes before the body is destroyed, because that frees the body's fixtures and would leave
    // dangling pointers in _fixtures.
    DestroyFixtures(c);
    if (c._ownStaticBody) {
        _world.DestroyBody(c._ownStaticBody);
        c._ownStaticBody = nullptr;
    }
    if (c._queued) {
        std::erase(_pendingColliders, &c);
        c._queued = false;
    }
    const size_t index = static_cast<size_t>(c._slot);
    // The last slot fills the gap and its collider learns the new index, so a slot number is not
    // stable: removing slot 1 of 4 turns slot 3 into slot 1.
    if (index + 1 != _slots.size()) {
        _slots[index] = _slots.back();
        _slots[index].collider->_slot = static_cast<int>(index);
    }
    _slots.pop_back();
    c._slot = -1;
}

void PhysicsWorld::QueueCollider(Collider2D& c) {
    if (c._slot < 0 || c._queued) return;
    c._queued = true;
    _pendingColliders.push_back(&c);
}

namespace {
bool InUnloadingScene(const Collider2D& c) {
    const Scene* scene = c.GetGameObject().GetScene();
    return scene && scene->IsUnloading();
}
}  // namespace

// Box2D finds a fixture by walking its body's list from the newest, so removing a level's
// scenery one collider at a time from the shared body is quadratic. When the first of an
// unloading scene goes, all of that scene's go in one walk that keeps only the others.
void PhysicsWorld::DestroyUnloadingSceneryFixtures() {
    for (b2Fixture* f = _staticBody->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        auto* owner = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // The first fixture met of an affected collider clears its body, and the null body then
        // marks the collider's remaining fixtures for removal later in the walk. With _fixtures
        // cleared too, DestroyFixtures does not free them a second time.
        if (owner && owner->_body == _staticBody && InUnloadingScene(*owner)) {
            owner->_fixtures.clear();
            owner->_body = nullptr;
        }
        if (owner && !owner->_body) _staticBody->DestroyFixture(f);
        f = next;
    }
}

// Leaves the collider without fixtures or body but still registered, so it can be built again. A
// second call finds nothing to do.
void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    if (c._body == _staticBody && !c._fixtures.empty() && InUnloadingScene(c)) DestroyUnloadingSceneryFixtures();
    if (c._body)
        for (b2Fixture* f : c._fixtures) c._body->DestroyFixture(f);
    c._fixtures.clear();
    c._body = nullptr;
    if (Rigidbody2D* rb = c._rigidbody) {
        std::erase(rb->_colliders, &c);
        // The fixtures are gone by now, so a mass taken from the colliders no longer counts this
        // one.
        rb->ApplyMass();
        c._rigidbody = nullptr;
    }
}

// The colliders stay registered and are queued, so the next sync builds them onto another body
// further up or onto a static one. The loop ends because DestroyFixtures takes each collider off
// the list; the dirty mark also brings a retry for joints left without a body.
void PhysicsWorld::DetachColliders(Rigidbody2D& body) {
    while (!body._colliders.empty()) {
        Collider2D& c = *body._colliders.back();
        DestroyFixtures(c);
        QueueCollider(c);
    }
    _attachmentsDirty = true;
}

// Replaces a collider's fixtures with ones made from its current shape and settings. Points are
// stored in the frame of the chosen body: the rigidbody above it, its own static body, or the
// shared one, whose frame is the world's.
void PhysicsWorld::BuildCollider(Collider2D& c) {
    DestroyFixtures(c);
    if (c._slot < 0) return;
    const Transform& t = c.GetTransform();
    Rigidbody2D* rb = FindRigidbody(c);
    Affine2D rel;
    b2Body* body;
    if (rb) {
        if (c._ownStaticBody) {
            _world.DestroyBody(c._ownStaticBody);
            c._ownStaticBody = nullptr;
        }
        body = rb->_body;
        // Box2D bodies have no scale, so scale is baked into the points: with the collider on the
        // body's own object, a point at x = 0.5 under a scale of 2 goes in at x = 1.
        rel = RelativeTo(FrameOf(rb->GetTransform()), WorldAffine(t));
    } else if (c._ownStaticBody) {
        const Frame2D f = FrameOf(t);
        c._ownStaticBody->SetTransform(f.position, f.angle);
        body = c._ownStaticBody;
        rel = RelativeTo(f, WorldAffine(t));
    } else {
        body = _staticBody;
        rel = WorldAffine(t);
    }

    _shapeScratch.clear();
    c.AppendShapes(_shapeScratch);
    b2FixtureDef def;
    def.friction = std::max(0.0f, c._friction);
    def.restitution = std::max(0.0f, c._bounciness);
    def.density = std::max(0.0f, c._density);
    def.isSensor = c._isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const ColliderShape& s : _shapeScratch) {
        b2Vec2 p[ColliderShape::kMaxPoints];
        const int n = std::min(s.count, ColliderShape::kMaxPoints);
        for (int i = 0; i < n; ++i) p[i] = rel.Apply(s.points[static_cast<size_t>(i)]);
        b2Fixture* fixture = nullptr;
        switch (s.kind) {
            case ColliderShape::Kind::Circle: {
                // A Box2D circle cannot become an ellipse, so the larger axis scale wins: radius
                // 0.5 under a scale of (2, 3) gives 1.5.
                const float radius = s.radius * rel.CircleScale();
                if (n < 1 || !(radius > 0.0f) || !std::isfinite(radius) || !p[0].IsValid()) break;
                b2CircleShape shape;
                shape.m_p = p[0];
                shape.m_radius = radius;
                // CreateFixture copies the shape, so a local one is enough here and below.
                def.shape = &shape;
                fixture = body->CreateFixture(&def);
                break;
            }
            case ColliderShape::Kind::Polygon: {
                b2PolygonShape shape;
                if (!MakePolygon(p, n, shape)) break;
                def.shape = &shape;
                fixture = body->CreateFixture(&def);
                break;
            }
            case ColliderShape::Kind::Segment: {
                if (n < 2 || !p[0].IsValid() || !p[1].IsValid() || b2Distance(p[0], p[1]) < b2_linearSlop) break;
                // Box2D smooths joints only for one-sided edges, so each side is an edge of its
                // own with the neighbours as ghost vertices. An open end is a right-angle turn
                // away from the side: the end cap still collides.
                const b2Vec2 a = p[0], b = p[1];
                const float length = b2Distance(a, b);
                // The right-hand unit normal of a to b, the side on which a one-sided edge
                // collides. For a = (0,0) and b = (2,0) it is (0,-1); with open ends the front
                // edge's ghosts are (0,2) and (2,2), the back edge's (2,-2) and (0,-2).
                const b2Vec2 side = (1.0f / length) * b2Cross(b - a, 1.0f);
                const b2Vec2 before = s.hasPrevious ? rel.Apply(s.previous) : b2Vec2_zero;
                const b2Vec2 after = s.hasNext ? rel.Apply(s.next) : b2Vec2_zero;
                b2EdgeShape front;
                front.SetOneSided(s.hasPrevious ? before : a - length * side, a, b,
                                  s.hasNext ? after : b - length * side);
                // Runs from b to a, so it collides on the other side and the neighbours trade
                // places.
                b2EdgeShape back;
                back.SetOneSided(s.hasNext ? after : b + length * side, b, a,
                                 s.hasPrevious ? before : a + length * side);
                def.shape = &front;
                c._fixtures.push_back(body->CreateFixture(&def));
                def.shape = &back;
                fixture = body->CreateFixture(&def);
                break;
            }
        }
        if (fixture) c._fixtures.push_back(fixture);
    }
    if (c._fixtures.empty() && !c._warnedEmpty) {
        c._warnedEmpty = true;
        Log::Warning(std::string(c.ColliderTypeName()) + " on '" + c.Name() +
                     "' has no usable shape (no area, too few points or a crossing outline); it collides with nothing");
    }

    c._body = body;
    c._rigidbody = rb;
    // Follow compares later Transforms with this to decide whether a rebuild is due.
    c._builtAffine = rel.m;
    if (rb) {
        rb->_colliders.push_back(&c);
        rb->ApplyMass();
    }
    ColliderSlot& slot = _slots[static_cast<size_t>(c._slot)];
    slot.version = t.ChangeVersion();
    slot.layer = c.GetGameObject().Layer();
}

// --- bodies --------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    if (body._index >= 0) return;
    body._index = static_cast<int>(_bodies.size());
    _bodies.push_back(&body);
    _movingBodiesDirty = true;
    Watch(body.GetTransform());
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    if (body._index < 0) return;
    Unwatch(body.GetTransform(), &body);
    // Keep creation order: the step visits bodies in it.
    _bodies.erase(_bodies.begin() + body._index);
    for (size_t i = static_cast<size_t>(body._index); i < _bodies.size(); ++i) _bodies[i]->_index = static_cast<int>(i);
    body._index = -1;
    _movingBodiesDirty = true;
    // The dirty mark takes effect only in the next step; erased now, the list keeps no pointer to
    // a body that has left.
    std::erase(_movingBodies, &body);
    if (body._queuedMove) {
        std::erase(_movers, &body);
        body._queuedMove = false;
    }
}

void PhysicsWorld::QueueMove(Rigidbody2D& body) {
    if (body._queuedMove || body._index < 0) return;
    body._queuedMove = true;
    _movers.push_back(&body);
}

// --- joints --------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(SpringJoint2D& joint) {
    if (std::find(_joints.begin(), _joints.end(), &joint) == _joints.end()) _joints.push_back(&joint);
    QueueJoint(joint);
}

void PhysicsWorld::RemoveJoint(SpringJoint2D& joint) {
    DestroyJoint(joint);
    std::erase(_joints, &joint);
    if (joint._queued) {
        std::erase(_pendingJoints, &joint);
        joint._queued = false;
    }
}

void PhysicsWorld::QueueJoint(SpringJoint2D& joint) {
    // A joint that is not listed is refused, which lets a disabled component's setters call this;
    // enabling lists it and queues it.
    if (joint._queued || std::find(_joints.begin(), _joints.end(), &joint) == _joints.end()) return;
    joint._queued = true;
    _pendingJoints.push_back(&joint);
}

void PhysicsWorld::DestroyJoint(SpringJoint2D& joint) {
    if (!joint._joint) return;
    _world.DestroyJoint(joint._joint);
    // Box2D does not call SayGoodbye for a joint destroyed on request, so the pointer is cleared
    // here.
    joint._joint = nullptr;
}

// Replaces the Box2D joint with one made from the current settings. When a needed body is missing
// it returns without one, and the joint stays listed so that ResolveAttachments can queue it
// again.
void PhysicsWorld::BuildJoint(SpringJoint2D& j) {
    DestroyJoint(j);
    Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
    if (!own || !own->_body) {
        if (!j._warned) {
            j._warned = true;
            Log::Warning("SpringJoint2D on '" + j.Name() + "' needs a Rigidbody2D on its object; it holds nothing");
        }
        return;
    }
    Rigidbody2D* other = j._connectedBody.Get();
    if (j._hadConnectedBody && (!other || !other->_body)) return;  // the connected body is gone or not made yet
    if (other == own) {
        if (!j._warned) {
            j._warned = true;
            Log::Warning("SpringJoint2D on '" + j.Name() + "' is connected to its own body; it holds nothing");
        }
        return;
    }
    const Transform& ownT = own->GetTransform();
    // Takes the anchor from the object's local space to the body's unscaled frame: with a scale of
    // 2, (0.5, 0) becomes (1, 0) whatever the rotation about z.
    const b2Vec2 localA = RelativeTo(FrameOf(ownT), WorldAffine(j.GetTransform())).Apply(j._anchor);
    const glm::vec3 worldA = j.GetTransform().TransformPoint({j._anchor, 0.0f});
    b2Vec2 localB = ToB2(j._connectedAnchor);
    glm::vec2 worldB = j._connectedAnchor;
    if (other) {
        const Transform& otherT = other->GetTransform();
        localB = RelativeTo(FrameOf(otherT), WorldAffine(otherT)).Apply(j._connectedAnchor);
        worldB = glm::vec2(otherT.TransformPoint({j._connectedAnchor, 0.0f}));
    }
    // Measured anew at each build while auto-configure is on, so changing another setting also
    // makes the present distance the rest length.
    if (j._autoConfigureDistance) j._distance = glm::length(glm::vec2(worldA) - worldB);

    b2DistanceJointDef def;
    def.bodyA = own->_body;
    def.bodyB = other ? other->_body : _staticBody;
    def.localAnchorA = localA;
    def.localAnchorB = localB;
    def.length = std::max(j._distance, b2_linearSlop);
    def.collideConnected = j._enableCollision;
    // A spring gets limits wide enough to stretch and shrink freely; equal limits make Box2D hold
    // the length as a rigid rod.
    if (j._frequency > 0.0f) {
        def.minLength = 0.0f;
        def.maxLength = FLT_MAX;
        // Two bodies of mass 2 act as a reduced mass of 2 * 2 / (2 + 2) = 1, and against a static
        // body the moving one's mass counts. A frequency of 1 on mass 1 gives a stiffness of (2
        // pi)^2, about 39.5.
        b2LinearStiffness(def.stiffness, def.damping, j._frequency, std::max(0.0f, j._dampingRatio), def.bodyA,
                          def.bodyB);
    } else {
        def.minLength = def.length;
        def.maxLength = def.length;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j._joint = static_cast<b2DistanceJoint*>(_world.CreateJoint(&def));
    j._builtMassA = def.bodyA->GetMass();
    j._builtMassB = def.bodyB->GetMass();
}

// --- callbacks -----------------------------------------------------------------------------

void PhysicsWorld::DispatchCallbacks() {
    // A nested call (a collider destroyed by a callback) leaves its events to the loop below.
    if (_dispatching) {
        _contacts.Collect(_events);
        return;
    }
    if (!_contacts.HasChanges()) return;
    _dispatching = true;
    _contacts.Collect(_events);
    // The size is read on each turn because events are added during the loop: with two events, a
    // callback of the second that ends a contact can add a third, and the loop runs on to it.
    for (size_t i = 0; i < _events.size(); ++i) {
        const ContactTracker::Event event = _events[i];  // delivery may append
        Deliver(event);
        // Contacts ended by the callbacks themselves (a deactivated object) go out in this pass.
        if (i + 1 == _events.size() && _contacts.HasChanges()) _contacts.Collect(_events);
    }
    _events.clear();
    _dispatching = false;
}

void PhysicsWorld::Deliver(const ContactTracker::Event& e) {
    // A collider may have been destroyed between the contact and its delivery; an event missing
    // either side is dropped without a callback.
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!a || !b) return;
    using Kind = ContactTracker::Kind;
    const bool enter = e.kind == Kind::CollisionEnter || e.kind == Kind::TriggerEnter;
    if (e.kind == Kind::CollisionEnter || e.kind == Kind::CollisionExit) {
        std::array<ContactPoint2D, 2> points = e.points;
        // A view into points, whose normals are filled in per receiver: those for a run from b to
        // a, those for b the other way. An exit event has no points, so its view is empty.
        const std::span<const ContactPoint2D> contacts(points.data(), static_cast<size_t>(e.pointCount));
        for (int i = 0; i < e.pointCount; ++i) points[static_cast<size_t>(i)].normal = -e.normal;
        // Each side is given the other's velocity minus its own: if a rests and b falls at (0,
        // -3), a is told (0, -3) and b is told (0, 3).
        const Collision2D seenByA(*b, *a, e.relativeVelocity, contacts);
        CallReceivers(*a, kPhaseCollision, [&](Component& c) {
            if (enter) c.OnCollisionEnter2D(seenByA);
            else c.OnCollisionExit2D(seenByA);
        });
        // The callbacks on a's side may have destroyed either collider.
        if (!e.a.IsAlive() || !e.b.IsAlive()) return;
        for (int i = 0; i < e.pointCount; ++i) points[static_cast<size_t>(i)].normal = e.normal;
        const Collision2D seenByB(*a, *b, -e.relativeVelocity, contacts);
        CallReceivers(*b, kPhaseCollision, [&](Component& c) {
            if (enter) c.OnCollisionEnter2D(seenByB);
            else c.OnCollisionExit2D(seenByB);
        });
    } else {
        CallReceivers(*a, kPhaseTrigger, [&](Component& c) {
            if (enter) c.OnTriggerEnter2D(*b);
            else c.OnTriggerExit2D(*b);
        });
        if (!e.a.IsAlive() || !e.b.IsAlive()) return;
        CallReceivers(*b, kPhaseTrigger, [&](Component& c) {
            if (enter) c.OnTriggerEnter2D(*a);
            else c.OnTriggerExit2D(*a);
        });
    }
}

// --- queries -------------------------------------------------------------------------------

int PhysicsWorld::CircleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance, uint32_t layerMask,
                             std::span<RaycastHit2D> results) {
    SyncPending();
    if (results.empty() || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return 0;
    // Catches NaN as well as negative radii; the query then works as a ray.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) radius = 0.0f;
    const float len = glm::length(direction);
    // A zero or non-finite direction becomes (0, 0), and the zero length that follows turns the
    // cast into an overlap test at the origin.
    const b2Vec2 d = len > 0.0f && std::isfinite(len) ? b2Vec2(direction.x / len, direction.y / len) : b2Vec2(0, 0);
    // The upper limit keeps an infinite distance from making an infinite box; a negative or NaN
    // distance counts as 0.
    float length = distance >= 0.0f ? std::min(distance, Physics2D::kMaxCastDistance) : 0.0f;
    if (d.x == 0.0f && d.y == 0.0f) length = 0.0f;
    const b2Vec2 o = ToB2(origin);
    const b2Vec2 end = o + length * d;
    b2AABB box;
    // Encloses the whole swept circle: from (0,0) along (0.6, 0.8) for 10 units with radius 1, the
    // box spans (-1,-1) to (7,9).
    box.lowerBound = b2Min(o, end) - b2Vec2(radius, radius);
    box.upperBound = b2Max(o, end) + b2Vec2(radius, radius);
    CastCallback cb(o, radius, d, length, layerMask, _queriesHitTriggers, _queriesStartInColliders, results);
    _world.QueryAABB(&cb, box);
    return cb.count;
}

int PhysicsWorld::OverlapCircle(glm::vec2 point, float radius, uint32_t layerMask, std::span<Collider2D*> results) {
    SyncPending();
    if (results.empty() || !std::isfinite(point.x) || !std::isfinite(point.y)) return 0;
    if (!(radius >= 0.0f) || !std::isfinite(radius)) radius = 0.0f;
    const b2Vec2 c = ToB2(point);
    // The box only selects candidates. Its corners lie outside the circle, so OverlapCallback
    // still tests the shapes themselves.
    b2AABB box;
    box.lowerBound = c - b2Vec2(radius, radius);
    box.upperBound = c + b2Vec2(radius, radius);
    OverlapCallback cb(c, radius, layerMask, _queriesHitTriggers, results);
    _world.QueryAABB(&cb, box);
    return cb.count;
}

}  // namespace zorbin
