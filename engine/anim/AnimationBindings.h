#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zorbin {

// A named float property of a component type that clips can animate (booleans read and
// write as 0 and 1).
struct AnimatedProperty {
    std::string name;
    std::function<float(Component&)> get;
    std::function<void(Component&, float)> set;
};

// A resolved channel target, held weakly: a destroyed target is skipped.
struct PropertyAccess {
    enum class Kind { None, Transform, Active, Component };
    Kind kind = Kind::None;
    Handle<GameObject> object;
    Handle<Component> component;
    const AnimatedProperty* property = nullptr;
    int channel = 0;  // Transform: 0-2 localPosition, 3-5 localEulerAngles, 6-8 localScale

    bool Valid() const;
    float Get() const;
    void Set(float value) const;
};

// Which component types and properties clips can address, by the names the controller files
// use. The engine's own (Transform, GameObject, RectTransform, CanvasGroup, Image, RawImage,
// Text, Graphic, Slider) are built in; game components register theirs once, e.g.
//
//     AnimationBindings::Register<PlayerFace>("PlayerFace", "blink",
//         [](PlayerFace& f) { return f.Blink(); }, [](PlayerFace& f, float v) { f.SetBlink(v); });
//
// Every registered type also has "enabled".
class AnimationBindings final {
public:
    template <typename T, typename Get, typename Set>
    static void Register(const std::string& typeName, const std::string& property, Get get, Set set) {
        RegisterRaw(
            typeName, [](GameObject& go) -> Component* { return go.GetComponent<T>(); }, property,
            [get](Component& c) { return get(static_cast<T&>(c)); },
            [set](Component& c, float v) { set(static_cast<T&>(c), v); });
    }

    static void RegisterRaw(const std::string& typeName, std::function<Component*(GameObject&)> find,
                            const std::string& property, std::function<float(Component&)> get,
                            std::function<void(Component&, float)> set);

    // The target of `component`.`property` on `go`; false (and `error` says why) when the
    // type or property is unknown or the object lacks the component.
    static bool Resolve(GameObject& go, std::string_view component, std::string_view property, PropertyAccess& out,
                        std::string& error);
    // Whether a component type and property name exist at all (a controller file check).
    static bool IsKnown(std::string_view component, std::string_view property);
};

}  // namespace zorbin
