/*
 * Stores each node's local pose and derives world values from it on demand. Setters write local
 * fields and call MarkDirty(), which reaches the whole subtree; LocalToWorldMatrix() later
 * rebuilds the cached matrix, pulling in its ancestors first. World setters convert their input
 * into the parent's space and then act as local ones. Changes of parent are handed to GameObject,
 * as is sibling order for roots.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace zorbin {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}

glm::quat Transform::Euler(const glm::vec3& d) {
    const glm::quat qx = glm::angleAxis(d.x * kDeg, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(d.y * kDeg, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(d.z * kDeg, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, so Z is applied, then X, then Y.
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.9999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees (beyond about 89.2) Y and Z turn about the same axis and can't be
        // told apart. The whole turn is given to y, and z is set to 0.
        x = sx > 0 ? 1.5707963f : -1.5707963f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Brings an angle into [0, 360), so -30 becomes 330. The last test is for tiny negatives:
    // -0.000001 + 360 rounds to 360 in float and must become 0.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 360.0f) deg -= 360.0f;
        return deg;
    };
    return {wrap(x / kDeg), wrap(y / kDeg), wrap(z / kDeg)};
}

void Transform::MarkDirty() {
    ++_version;
    // Watchers run before this node is marked dirty below, so a world matrix read inside one can
    // still be the old cached one.
    if (_watched) {
        for (int slot = 0; slot < kWatchSlots; ++slot)
            if (((_watched >> slot) & 1u) && _watchers[slot]) _watchers[slot](*this);
    }
    if (_dirty) {
        // Descendants of a dirty node are dirty already, but their versions must still move.
        for (Transform* c : _children) c->MarkDirty();
        return;
    }
    _dirty = true;
    for (Transform* c : _children) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Kept at unit length, since the matrix and the inverse rotations built from it assume that.
    _localRotation = glm::normalize(q);
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(Euler(d)); }

void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    _localPosition = p;
    _localRotation = glm::normalize(q);
    MarkDirty();
}

// Cleaning a node cleans its ancestors too, so a clean node never sits under a dirty one.
// MarkDirty() keeps the same rule from the other side by marking all descendants.
const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (_dirty) {
        // Scale acts first, then rotation, then translation.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1.0f), _localScale);
        _world = _parent ? _parent->LocalToWorldMatrix() * local : local;
        _dirty = false;
    }
    return _world;
}

// Inverted anew on each call and not cached. A zero scale on any axis here or in an ancestor
// leaves the matrix without an inverse.
glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

// Multiplies rotations up the parent chain instead of reading them from the matrix, so scale can't
// distort the result.
glm::quat Transform::Rotation() const {
    return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(Euler(d)); }

// A per-axis product that ignores rotation, so it is only approximate when a rotated child sits
// under an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // Writes both fields before one MarkDirty(), so the version moves and watchers are called once
    // rather than twice.
    if (_parent) {
        _localPosition = _parent->InverseTransformPoint(p);
        _localRotation = glm::normalize(glm::inverse(_parent->Rotation()) * q);
    } else {
        _localPosition = p;
        _localRotation = glm::normalize(q);
    }
    MarkDirty();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}

// Uses rotation alone, so scale and position have no effect and the vector keeps its length.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

void Transform::Rotate(const glm::vec3& degrees) { SetLocalRotation(_localRotation * Euler(degrees)); }

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// Matches one name per level among direct children, and the first match wins without backtracking.
// "Arm/Hand" looks for Arm here, then for Hand under that Arm only. An empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children) {
            if (c->_gameObject->Name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return _gameObject->RootIndex();
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        _gameObject->SetRootIndex(index);
        return;
    }
    auto& s = _parent->_children;
    // Removed before the clamp, so the index refers to the list without this child: in {A, B, C},
    // moving A to 1 gives {B, A, C}.
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// Relies on the clamp in SetSiblingIndex() to turn the huge index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Only unlinks; it doesn't call MarkDirty(), so the cached world matrix and version stay
// unchanged.
void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Also refuses this transform as its own parent, since IsChildOf() counts itself.
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    _gameObject->Reparent(parent, worldPositionStays);
}

}  // namespace zorbin
