/*
 * Creates game objects, links them into scenes and parents, and finds, messages and destroys them.
 * A scene owns its objects through _objects, while _roots holds plain pointers to those without a
 * parent, so each move has to keep both lists and the object's _scene in agreement. Changes to
 * activation or parent read the old state first, then alter the links, then tell the runtime,
 * which also receives the destroy requests.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace zorbin {

GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) { return Create(std::move(name), Runtime::Current().TargetScene()); }

// The runtime is told last, when the object is already owned by the scene and listed as a root.
// The constructor is private, hence new instead of make_unique.
GameObject& GameObject::Create(std::string name, Scene& scene) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), scene));
    GameObject& ref = *go;
    scene._objects.push_back(std::move(go));
    scene._roots.push_back(&ref);
    Runtime::Current().OnObjectCreated(ref);
    return ref;
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (!t->GetGameObject()._activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    // Read before the flag flips, so the runtime can tell whether the effective state changed:
    // under an inactive parent it is false before and after.
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    Runtime::Current().OnActiveChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> component, uint32_t phases) {
    // The component lives on the heap, so this reference stays valid after the pointer moves into
    // the list. Its object and phases are set before the runtime sees it.
    Component& c = *component;
    c._gameObject = this;
    c._phases = phases;
    _components.push_back(std::move(component));
    Runtime::Current().OnComponentAttached(c);
}

void GameObject::SendMessage(std::string_view message, const std::string& argument) {
    if (!ActiveInHierarchy()) return;
    // A handler may add or destroy components, so the loop runs over a snapshot of handles and
    // checks each one again before calling it.
    std::vector<Handle<Component>> targets(_components.size());
    for (size_t i = 0; i < _components.size(); ++i) targets[i] = Handle<Component>(_components[i].get());
    for (auto& h : targets)
        if (Component* c = h.Get()) c->ReceiveMessage(message, argument);
}

void GameObject::BroadcastMessage(std::string_view message, const std::string& argument) {
    if (!ActiveInHierarchy()) return;
    SendMessage(message, argument);
    // Taken after this object's own handlers ran, so children they added are included. Each child
    // tests its own activation when its turn comes.
    std::vector<Handle<GameObject>> children;
    for (Transform* c : _transform.Children()) children.emplace_back(&c->GetGameObject());
    for (auto& h : children)
        if (GameObject* go = h.Get()) go->BroadcastMessage(message, argument);
}

namespace {
// Depth first, parent before children; an inactive object hides its whole subtree from the search.
template <typename F>
GameObject* FindInTree(GameObject& go, F&& match) {
    if (!go.ActiveSelf()) return nullptr;
    if (match(go)) return &go;
    for (Transform* c : go.GetTransform().Children())
        if (GameObject* hit = FindInTree(c->GetGameObject(), match)) return hit;
    return nullptr;
}

template <typename F>
GameObject* FindAnywhere(F&& match) {
    for (auto& s : Runtime::Current().Scenes()) {
        if (!s->IsActivated()) continue;
        for (GameObject* root : s->RootObjects())
            if (GameObject* hit = FindInTree(*root, match)) return hit;
    }
    return nullptr;
}

// Appends in the same order as FindInTree and never clears out.
void CollectTagged(GameObject& go, std::string_view tag, std::vector<GameObject*>& out) {
    if (!go.ActiveSelf()) return;
    if (go.CompareTag(tag)) out.push_back(&go);
    for (Transform* c : go.GetTransform().Children()) CollectTagged(c->GetGameObject(), tag, out);
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FindAnywhere([&](GameObject& go) { return go.Name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindAnywhere([&](GameObject& go) { return go.CompareTag(tag); });
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    for (auto& s : Runtime::Current().Scenes()) {
        if (!s->IsActivated()) continue;
        for (GameObject* root : s->RootObjects()) CollectTagged(*root, tag, out);
    }
}

// For an object that is not a root this gives the number of roots, one past the last index.
int GameObject::RootIndex() const {
    auto& roots = _scene->_roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetRootIndex(int index) {
    auto& roots = _scene->_roots;
    auto it = std::find(roots.begin(), roots.end(), this);
    if (it == roots.end()) return;
    roots.erase(it);
    // Clamped after the removal, so the index counts positions among the other roots. With A, B,
    // C, moving A to 2 or to 9 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
}

// Hands over ownership and _scene for the whole subtree but leaves _roots alone; the callers
// update those.
void GameObject::MoveToScene(Scene& target) {
    Scene* from = _scene;
    if (from != &target) {
        auto it = std::find_if(from->_objects.begin(), from->_objects.end(), [&](auto& p) { return p.get() == this; });
        if (it != from->_objects.end()) {
            // The pointer moves out first, so the erase below removes an empty slot and does not
            // delete this object.
            target._objects.push_back(std::move(*it));
            from->_objects.erase(it);
        }
        _scene = &target;
    }
    for (Transform* c : _transform.Children()) c->GetGameObject().MoveToScene(target);
}

void GameObject::Reparent(Transform* parent, bool worldPositionStays) {
    // Activation and world pose depend on the old parent, so they are read before the link is cut.
    const bool was = ActiveInHierarchy();
    const glm::vec3 worldPos = _transform.Position();
    const glm::quat worldRot = _transform.Rotation();
    const glm::vec3 worldScale = _transform.LossyScale();

    if (_transform._parent) {
        _transform.DetachFromParent();
    } else {
        std::erase(_scene->_roots, this);
    }
    if (parent) {
        _transform._parent = parent;
        parent->_children.push_back(&_transform);
        // The object has already left the old scene's roots, which matters because _scene changes
        // here.
        Scene* target = parent->GetGameObject()._scene;
        if (target != _scene) MoveToScene(*target);
    } else {
        _scene->_roots.push_back(this);
    }

    if (worldPositionStays) {
        if (parent) {
            _transform._localPosition = parent->InverseTransformPoint(worldPos);
            // Undo the parent's rotation, then normalize so that rounding errors do not build up
            // over repeated moves.
            _transform._localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
            // Scale is divided per axis: world 6 under a parent of 2 becomes local 3. A parent
            // axis of 0 yields 0 instead of a division by zero.
            const glm::vec3 ps = parent->LossyScale();
            _transform._localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                      ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            _transform._localPosition = worldPos;
            _transform._localRotation = worldRot;
            _transform._localScale = worldScale;
        }
    }
    // The local fields were written directly, so the transform has to be told that they changed.
    _transform.MarkDirty();
    // The new ancestors may be active where the old ones were not, or the reverse.
    Runtime::Current().OnActiveChanged(*this, was);
}

void Destroy(GameObject* object) {
    if (object) Runtime::Current().QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (component) Runtime::Current().QueueDestroy(*component);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object) Runtime::Current().QueueDestroy(*object, delaySeconds);
}

void DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.GetTransform().Root().GetGameObject();
    Scene& persistent = Runtime::Current().PersistentScene();
    if (root.GetScene() == &persistent) return;
    // The root lists are changed by hand, and before MoveToScene, because GetScene names the new
    // scene afterwards.
    std::erase(root.GetScene()->_roots, &root);
    persistent._roots.push_back(&root);
    root.MoveToScene(persistent);
}

}  // namespace zorbin
