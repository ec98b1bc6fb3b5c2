/*
 * Ties a Box2D body to the object's Transform. Settings are kept in members as well, so they can
 * be chosen before the body exists and are handed over by CreateBody. For a step,
 * SyncFromTransform takes outside Transform changes into the body, ApplyMove turns requested moves
 * into velocities, FinishMove puts the earlier velocities back, and WriteTransform copies the new
 * pose out. RecordTransform stores the poses that both directions compare against, so it must
 * follow every deliberate change to either side. Angles are radians inside and degrees in the
 * public calls.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace zorbin {

using namespace physics;

namespace {

b2BodyType BodyTypeOf(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// Transform positions of nested objects come back through matrices; tell real moves from
// rounding.
bool Near(glm::vec2 a, glm::vec2 b) {
    // The tolerance grows with the coordinates as float rounding does: 1e-6 near the origin, 1e-4
    // at (100, 0).
    const float ta = 1e-6f * std::max(1.0f, std::fabs(a.x) + std::fabs(a.y));
    return std::fabs(a.x - b.x) <= ta && std::fabs(a.y - b.y) <= ta;
}

// Sets the euler z of the Transform's world rotation. A flat object gets its rotation
// exactly; a tilted one (a camera) keeps its x and y.
void SetTransformAngle(Transform& t, float radians) {
    const glm::quat q = t.Rotation();
    if (std::fabs(q.x) < 1e-7f && std::fabs(q.y) < 1e-7f) {
        t.SetRotation(glm::angleAxis(radians, glm::vec3(0, 0, 1)));
        return;
    }
    glm::vec3 euler = t.EulerAngles();
    euler.z = radians * kRadToDeg;
    t.SetEulerAngles(euler);
}

}  // namespace

// --- lifecycle -----------------------------------------------------------------------------

void Rigidbody2D::Awake() { CreateBody(); }

void Rigidbody2D::CreateBody() {
    // Awake and OnEnable both lead here; an existing body is kept.
    if (_body) return;
    _world = &Physics2D::World();
    const Frame2D f = FrameOf(GetTransform());
    b2BodyDef def;
    def.type = BodyTypeOf(_bodyType);
    def.position = f.position;
    def.angle = f.angle;
    def.linearVelocity = physics::ToB2(_velocity);
    def.angularVelocity = _angularVelocity;
    def.linearDamping = _drag;
    def.angularDamping = _angularDrag;
    def.fixedRotation = _freezeRotation;
    def.bullet = _collisionDetection == CollisionDetectionMode2D::Continuous;
    def.gravityScale = _gravityScale;
    def.enabled = false;  // OnEnable switches it on
    // A raw pointer back to this component, so the body must not outlive it; OnDestroy sees to
    // that.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = _world->Box2D().CreateBody(&def);
    _world->AddBody(*this);  // also watches the Transform for teleports
    ApplyMass();
    // Takes the starting pose as the baseline, so the next SyncFromTransform finds nothing to do
    // unless the Transform changes again.
    RecordTransform();
    _world->InvalidateAttachments();
    // MovePosition and MoveRotation may have been called before there was a world to queue them
    // in.
    if (_hasMovePosition || _hasMoveRotation) _world->QueueMove(*this);
}

void Rigidbody2D::OnEnable() {
    if (!_body) CreateBody();
    UpdateEnabled();
    _world->InvalidateAttachments();
}

// WantsEnabled asks IsActiveAndEnabled again, so that must already be false here. The body is only
// switched off, not destroyed.
void Rigidbody2D::OnDisable() { UpdateEnabled(); }

void Rigidbody2D::OnDestroy() {
    if (!_body) return;
    // Colliders that outlive the body (on children that stay) move to the next body up.
    _world->DetachColliders(*this);
    // Box2D frees a body's fixtures along with it, so the colliders must have let go of theirs
    // before this line.
    _world->Box2D().DestroyBody(_body);
    _body = nullptr;
    _world->RemoveBody(*this);
    _world->InvalidateAttachments();
}

bool Rigidbody2D::WantsEnabled() const { return _simulated && IsActiveAndEnabled(); }

void Rigidbody2D::UpdateEnabled() {
    if (_body) _body->SetEnabled(WantsEnabled());
}

// --- settings ------------------------------------------------------------------------------

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _bodyType) return;
    _bodyType = type;
    if (!_body) return;
    _body->SetType(BodyTypeOf(type));
    // Box2D recomputes the mass from the fixtures when the type changes, which would lose a mass
    // set by hand.
    ApplyMass();
    _world->BodyTypeChanged();
}

glm::vec2 Rigidbody2D::Position() const {
    if (_body) return ToGlm(_body->GetPosition());
    return glm::vec2(GetTransform().Position());
}

void Rigidbody2D::SetPosition(glm::vec2 position) {
    Transform& t = GetTransform();
    const glm::vec3 p = t.Position();
    if (!_body) {
        t.SetPosition({position.x, position.y, p.z});
        return;
    }
    // The Transform keeps its z. Begin and EndBodyWrite bracket the write as the body's own, and
    // RecordTransform then moves the baseline; without that, SyncFromTransform would take this
    // change for an outside teleport.
    _world->BeginBodyWrite();
    t.SetPosition({position.x, position.y, p.z});
    _world->EndBodyWrite(*this);
    _body->SetTransform(physics::ToB2(position), _body->GetAngle());
    RecordTransform();
}

float Rigidbody2D::Rotation() const {
    // The body's angle is not wrapped, so after two full turns this reads 720 rather than 0.
    if (_body) return _body->GetAngle() * kRadToDeg;
    return AngleAboutZ(GetTransform().Rotation()) * kRadToDeg;
}

void Rigidbody2D::SetRotation(float degrees) {
    const float angle = degrees * kDegToRad;
    if (!_body) {
        SetTransformAngle(GetTransform(), angle);
        return;
    }
    _world->BeginBodyWrite();
    SetTransformAngle(GetTransform(), angle);
    _world->EndBodyWrite(*this);
    _body->SetTransform(_body->GetPosition(), angle);
    RecordTransform();
}

// `_velocity` is the last value set, not what later steps made of it, so it is used only while
// there is no body.
glm::vec2 Rigidbody2D::Velocity() const { return _body ? ToGlm(_body->GetLinearVelocity()) : _velocity; }

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    _velocity = velocity;
    if (_body) _body->SetLinearVelocity(physics::ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    return (_body ? _body->GetAngularVelocity() : _angularVelocity) * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond * kDegToRad;
    if (_body) _body->SetAngularVelocity(_angularVelocity);
}

glm::vec2 Rigidbody2D::PointVelocity(glm::vec2 worldPoint) const {
    // Without a body there is no centre to turn about, so any spin is left out.
    if (!_body) return _velocity;
    return ToGlm(_body->GetLinearVelocityFromWorldPoint(physics::ToB2(worldPoint)));
}

glm::vec2 Rigidbody2D::WorldCenterOfMass() const { return _body ? ToGlm(_body->GetWorldCenter()) : Position(); }

float Rigidbody2D::Mass() const {
    if (_body) return _body->GetMass();
    // Automatic mass comes from the fixtures, and before the body exists there are none to weigh.
    return _useAutoMass ? 0.0f : _mass;
}

void Rigidbody2D::SetMass(float mass) {
    // Keeps the mass above zero, since Box2D replaces a mass of zero or less with 1. Choosing a
    // mass also ends automatic mass.
    _mass = std::max(mass, 1e-6f);
    _useAutoMass = false;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool useAutoMass) {
    if (useAutoMass == _useAutoMass) return;
    _useAutoMass = useAutoMass;
    ApplyMass();
}

float Rigidbody2D::Inertia() const { return _body ? _body->GetInertia() : 0.0f; }

// Must run again after anything that makes Box2D recompute the mass. Bodies that are not dynamic
// have no mass to set and are skipped.
void Rigidbody2D::ApplyMass() {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    // Starts from the fixtures' own values; otherwise the data read next could be the result of an
    // earlier override.
    _body->ResetMassData();
    b2MassData md;
    _body->GetMassData(&md);
    // Box2D 2.4 leaves a body without dense colliders massless, and gravity then does
    // nothing to it; such a body weighs 1 (a camera body, a pivot).
    if (_useAutoMass && md.mass > 0.0f) return;
    // Keep the shape's distribution, scaled to the chosen mass.
    const float mass = _useAutoMass ? 1.0f : _mass;
    // Inertia grows in proportion to mass: fixtures of mass 2 and inertia 3 with a chosen mass of
    // 4 give 3 * (4 / 2) = 6. With no fixture mass there is nothing to scale, and the inertia
    // stays 0.
    md.I = md.mass > 0.0f ? md.I * (mass / md.mass) : 0.0f;
    md.mass = mass;
    _body->SetMassData(&md);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (!_body) return;
    _body->SetGravityScale(scale);
    _body->SetAwake(true);  // a resting body must notice gravity coming back
}

void Rigidbody2D::SetDrag(float drag) {
    // Negative damping would speed the body up instead of slowing it.
    _drag = std::max(0.0f, drag);
    if (_body) _body->SetLinearDamping(_drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.0f, drag);
    if (_body) _body->SetAngularDamping(_angularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (!_body) return;
    _body->SetFixedRotation(freeze);
    // Changing fixed rotation also makes Box2D recompute the mass, so the chosen one is applied
    // again.
    ApplyMass();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    _collisionDetection = mode;
    if (_body) _body->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == _simulated) return;
    _simulated = simulated;
    UpdateEnabled();
}

void Rigidbody2D::Sleep() {
    if (_body) _body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (_body) _body->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const { return _body && _body->IsAwake(); }

// --- forces and moves ----------------------------------------------------------------------

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    // A force without a body is dropped, unlike a requested move, which waits for one. The `true`
    // passed below wakes a sleeping body.
    if (!_body) return;
    if (mode == ForceMode2D::Impulse) _body->ApplyLinearImpulseToCenter(physics::ToB2(force), true);
    else _body->ApplyForceToCenter(physics::ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode) {
    if (!_body) return;
    if (mode == ForceMode2D::Impulse) _body->ApplyLinearImpulse(physics::ToB2(force), physics::ToB2(worldPoint), true);
    else _body->ApplyForce(physics::ToB2(force), physics::ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!_body) return;
    if (mode == ForceMode2D::Impulse) _body->ApplyAngularImpulse(torque, true);
    else _body->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(glm::vec2 position) {
    // Only stores the target; ApplyMove acts on it. A second call before then replaces the first.
    _movePosition = position;
    _hasMovePosition = true;
    if (_world) _world->QueueMove(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
    _moveRotation = degrees * kDegToRad;
    _hasMoveRotation = true;
    if (_world) _world->QueueMove(*this);
}

// --- step ----------------------------------------------------------------------------------

void Rigidbody2D::RecordTransform() {
    const Transform& t = GetTransform();
    const Frame2D f = FrameOf(t);
    _syncedVersion = t.ChangeVersion();
    _transformPosition = ToGlm(f.position);
    _transformAngle = f.angle;
    // The body's pose is kept apart from the Transform's because the two can differ by rounding.
    // SyncFromTransform compares with the Transform's values, WriteTransform with the body's.
    if (_body) {
        _bodyPosition = ToGlm(_body->GetPosition());
        _bodyAngle = _body->GetAngle();
    }
}

void Rigidbody2D::SyncFromTransform() {
    if (!_body) return;
    const Transform& t = GetTransform();
    if (t.ChangeVersion() == _syncedVersion) return;
    // Game code moved the Transform (or a parent): teleport, keeping the body's own unwrapped
    // angle unless the rotation about z changed. A tilt about x alone moves nothing.
    const Frame2D f = FrameOf(t);
    const bool moved = !Near(ToGlm(f.position), _transformPosition);
    // A Transform turned from 179 to -179 degrees differs by -358, which wraps to 2, so a body at
    // 539 goes to 541 and keeps its full turns.
    const float turn = WrapAngle(f.angle - _transformAngle);
    const bool turned = std::fabs(turn) > 1e-6f;
    if (moved || turned) {
        // The part that did not change is taken from the body, so rounding in the Transform does
        // not creep into it.
        _body->SetTransform(moved ? f.position : _body->GetPosition(),
                            turned ? _body->GetAngle() + turn : _body->GetAngle());
        _body->SetAwake(true);
    }
    // Also needed when nothing moved, to store the new version; otherwise the same change would be
    // examined at every call.
    RecordTransform();
}

void Rigidbody2D::ApplyMove(float dt) {
    _movedPosition = _movedRotation = false;
    if (_body && _body->IsEnabled()) {
        if (_hasMovePosition) {
            _velocityBeforeMove = ToGlm(_body->GetLinearVelocity());
            // Picks the speed that covers the distance in one step, so the body meets others on
            // its way instead of jumping: from x = 1 to 1.1 with dt 0.02 gives 5. Contacts can
            // still stop it short. dt must not be zero.
            _body->SetLinearVelocity((1.0f / dt) * (physics::ToB2(_movePosition) - _body->GetPosition()));
            _movedPosition = true;
        }
        if (_hasMoveRotation) {
            _angularVelocityBeforeMove = _body->GetAngularVelocity();
            // The difference is not wrapped: a body at 350 degrees turns 20 forward for a target
            // of 370, but 340 back for a target of 10.
            _body->SetAngularVelocity((_moveRotation - _body->GetAngle()) / dt);
            _movedRotation = true;
        }
        if (_movedPosition || _movedRotation) _body->SetAwake(true);
    }
    // Requests are cleared even when the body is switched off, so an old target cannot pull it
    // once it is enabled again.
    _hasMovePosition = _hasMoveRotation = false;
}

void Rigidbody2D::FinishMove() {
    // Without this the body would glide on at the speed of the move. Position and rotation are
    // restored separately, so moving one leaves the other's velocity as the step made it.
    if (_body && _movedPosition) _body->SetLinearVelocity(physics::ToB2(_velocityBeforeMove));
    if (_body && _movedRotation) _body->SetAngularVelocity(_angularVelocityBeforeMove);
    _movedPosition = _movedRotation = false;
}

void Rigidbody2D::WriteTransform() {
    if (!_body || !_body->IsEnabled()) return;
    const b2Vec2 p = _body->GetPosition();
    const float angle = _body->GetAngle();
    const bool moved = p.x != _bodyPosition.x || p.y != _bodyPosition.y;  // exact: did the body move at all
    const bool turned = angle != _bodyAngle;
    // A resting body leaves its Transform untouched, so its change version does not advance for
    // nothing.
    if (!moved && !turned) return;
    Transform& t = GetTransform();
    _world->BeginBodyWrite();
    // Position and angle are written separately, so a body that only slides does not have its
    // rotation rewritten.
    if (moved) t.SetPosition({p.x, p.y, t.Position().z});
    if (turned) SetTransformAngle(t, angle);
    _world->EndBodyWrite(*this);
    RecordTransform();
}

}  // namespace zorbin
