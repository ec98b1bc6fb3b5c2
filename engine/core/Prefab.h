#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zorbin {

class GameObject;
class Transform;

// An object template: a function that fills a fresh root object with components and
// children. Instantiate builds the whole hierarchy before any of it is awoken, so Awake
// can find sibling components.
class Prefab final {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& Name() const { return _name; }
    explicit operator bool() const { return static_cast<bool>(_builder); }
    void Build(GameObject& root) const { _builder(root); }

    // Named templates, shared by the whole game.
    static void Register(const std::string& name, Builder builder);
    static const Prefab* Find(std::string_view name);

private:
    std::string _name;
    Builder _builder;
};

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Logs a warning and returns null for an unknown template name.
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);

}  // namespace zorbin
