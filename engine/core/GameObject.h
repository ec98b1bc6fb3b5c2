#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace zorbin {

class Scene;

// A named node of a scene: tag, layer, activation, a transform and an ordered list of
// components. Objects are owned by their scene; hold them by pointer while the frame runs
// and by Handle<GameObject> across frames.
class GameObject final : public Object {
public:
    // Creates an object in the scene being built (or the active scene). Components added
    // later are awoken at once, unless the object is inactive or part of a scene or
    // template that is still being built.
    static GameObject& Create(std::string name = "GameObject");
    static GameObject& Create(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) {
        _tag = std::move(tag);
        ++_tagVersion;
        if (_tagWatched && _tagWatcher) _tagWatcher(*this);
    }
    // Bumped by every SetTag: lets a component that follows the tag compare a number each
    // frame instead of the text.
    uint32_t TagVersion() const { return _tagVersion; }
    // A watched object reports each SetTag to the one watcher, so a component that shows its
    // object's tag (a platform's look) need not look at it every frame.
    using TagWatcher = void (*)(GameObject& changed);
    static void SetTagWatcher(TagWatcher watcher) { _tagWatcher = watcher; }
    void SetTagWatched(bool watched) { _tagWatched = watched; }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer & 31; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }
    // Marked for destruction at the end of this frame.
    bool IsDestroying() const { return _destroyQueued; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), Component::DetectPhases<T>());
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyQueued) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyQueued) out.push_back(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Calls the handlers registered under `message` on this object (SendMessage) or on this
    // object and all its descendants (BroadcastMessage). Inactive objects do not receive.
    void SendMessage(std::string_view message, const std::string& argument = {});
    void BroadcastMessage(std::string_view message, const std::string& argument = {});

    // Active objects by name / tag in every loaded scene.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

    // Scene-internal.
    int RootIndex() const;
    void SetRootIndex(int index);

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject&);

    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component, uint32_t phases);
    void Reparent(Transform* parent, bool worldPositionStays);
    void MoveToScene(Scene& scene);

    std::string _name;
    std::string _tag = "Untagged";
    uint32_t _tagVersion = 0;
    bool _tagWatched = false;
    static inline TagWatcher _tagWatcher = nullptr;
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyQueued = false;
    bool _constructing = false;  // inside a template being instantiated; awoken when it is done
    bool _keptAwake = false;     // taken over by a scene being built: awake as it stands
    Scene* _scene;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

// Destruction happens at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
void Destroy(GameObject* object, float delaySeconds);
// Moves a root object (or the root of the given object) to the scene that is never unloaded.
void DontDestroyOnLoad(GameObject& object);

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : _transform.Children())
        if (T* t = c->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* c : _transform.Children()) c->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace zorbin
