#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zorbin {

class GameObject;

// Position, rotation and scale relative to the parent, with world matrices cached and
// invalidated on change. Euler angles are degrees, applied Z, then X, then Y.
class Transform final {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_gameObject; }

    // Local.
    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s);
    void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    // World.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
    glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }

    void Translate(const glm::vec3& delta) { SetLocalPosition(_localPosition + delta); }
    // Rotates about the local axes by euler degrees.
    void Rotate(const glm::vec3& degrees);

    // Hierarchy. Reparenting keeps the world pose by default and moves the object (and its
    // children) into the parent's scene.
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& Children() const { return _children; }
    // Finds a descendant by a path of names, "Arm/Hand".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Bumped whenever the world pose of this transform may have changed (own or an
    // ancestor's change). Physics and rendering compare it to what they last saw.
    uint32_t ChangeVersion() const { return _version; }

    // A watched transform reports every change of its world pose (its own or an ancestor's)
    // to the watcher of each slot it is watched for, so a system that follows a few of many
    // transforms (physics: the colliders of static scenery; rendering: what the culling tree
    // holds) need not poll them all. Slots are called in their order.
    using Watcher = void (*)(Transform& changed);
    enum WatchSlot : uint8_t { kWatchPhysics = 0, kWatchRendering = 1, kWatchSlots = 2 };
    static void SetWatcher(WatchSlot slot, Watcher watcher) { _watchers[slot] = watcher; }
    void SetWatched(WatchSlot slot, bool watched) {
        const auto bit = static_cast<uint8_t>(1u << slot);
        _watched = static_cast<uint8_t>(watched ? _watched | bit : _watched & ~bit);
    }
    bool Watched(WatchSlot slot) const { return (_watched >> slot) & 1u; }
    // What a watching system keeps with the transform (rendering: its culled renderers), so
    // that a report finds its way without a search.
    void* WatchTag(WatchSlot slot) const { return _watchTags[slot]; }
    void SetWatchTag(WatchSlot slot, void* tag) { _watchTags[slot] = tag; }

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class Runtime;
    friend class Scene;

    void MarkDirty();
    void DetachFromParent();

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _world{1.0f};
    mutable bool _dirty = true;
    uint8_t _watched = 0;  // a bit per WatchSlot
    void* _watchTags[kWatchSlots] = {};
    uint32_t _version = 0;
    static inline Watcher _watchers[kWatchSlots] = {};
};

}  // namespace zorbin
