/*
 * Keeps the named templates in one map and turns a template into a live hierarchy. Instantiate
 * puts creation, the builder and the parenting between BeginConstruction and EndConstruction;
 * objects created meanwhile are collected and awoken when the outermost pair closes. A builder may
 * therefore instantiate further templates, whose Awake waits as well.
 */
#include "engine/core/Prefab.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace zorbin {

namespace {
std::unordered_map<std::string, Prefab>& Registry() {
    // Built on first use, so a static initialiser elsewhere can already register a template.
    static std::unordered_map<std::string, Prefab> registry;
    return registry;
}
}  // namespace

// Registering a name again replaces the template in place: pointers from Find stay valid and see
// the new builder.
void Prefab::Register(const std::string& name, Builder builder) { Registry()[name] = Prefab(name, std::move(builder)); }

const Prefab* Prefab::Find(std::string_view name) {
    auto it = Registry().find(std::string(name));
    return it == Registry().end() ? nullptr : &it->second;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Log::Warning("Instantiate: empty template");
        return nullptr;
    }
    Runtime& rt = Runtime::Current();
    rt.BeginConstruction();
    GameObject& root = GameObject::Create(prefab.Name());
    prefab.Build(root);
    if (parent) root.GetTransform().SetParent(parent, false);
    rt.EndConstruction();
    return &root;
}

GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    if (!prefab) {
        Log::Warning("Instantiate: empty template");
        return nullptr;
    }
    Runtime& rt = Runtime::Current();
    rt.BeginConstruction();
    GameObject& root = GameObject::Create(prefab.Name());
    prefab.Build(root);
    if (parent) root.GetTransform().SetParent(parent, false);
    // Set before EndConstruction, so that Awake sees the final pose.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    rt.EndConstruction();
    return &root;
}

GameObject* Instantiate(std::string_view templateName, Transform* parent) {
    const Prefab* p = Prefab::Find(templateName);
    if (!p) {
        Log::Warning("Instantiate: unknown template '" + std::string(templateName) + "'");
        return nullptr;
    }
    return Instantiate(*p, parent);
}

}  // namespace zorbin
