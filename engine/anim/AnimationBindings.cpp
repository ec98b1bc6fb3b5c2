/*
 * Translates component and property names into float reads and writes on live objects. Types()
 * holds a registry, filled with the engine's own entries on first use, which RegisterRaw extends
 * or overrides. Resolve looks a name pair up for one object and fills a PropertyAccess; Get and
 * Set on that access then work without further name lookups. Transform channels and GameObject's
 * active flag bypass the registry and are handled by kind. An access keeps a raw pointer to its
 * registry entry, so entries are replaced in place and never erased.
 */
#include "engine/anim/AnimationBindings.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace zorbin {

namespace {

struct ComponentType {
    std::string name;
    std::function<Component*(GameObject&)> find;
    std::vector<std::unique_ptr<AnimatedProperty>> properties;  // stable addresses for accesses
};

std::vector<std::unique_ptr<ComponentType>>& Types();

// Returns null for an unknown name. The pointer survives later registrations, since the vector
// moves only the owning pointers when it grows.
ComponentType* FindType(std::string_view name) {
    for (auto& t : Types())
        if (t->name == name) return t.get();
    return nullptr;
}

// The position in this table is the channel number that PropertyAccess stores, so the order must
// stay in step with the ranges in Get and Set. For example localEulerAngles.y is 4, which Get
// reads as component 4 - 3 = 1 of the angles.
const char* const kTransformProperties[] = {"localPosition.x",    "localPosition.y",    "localPosition.z",
                                            "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z",
                                            "localScale.x",       "localScale.y",       "localScale.z"};

int TransformChannel(std::string_view property) {
    for (int i = 0; i < 9; ++i)
        if (property == kTransformProperties[i]) return i;
    return -1;
}

// Registers name.x and name.y as separate floats over a getter and setter that handle the whole
// vector. Writing one axis reads the vector back first, so the other axis keeps its current value.
template <typename T>
void Vec2Property(const std::string& type, const std::string& name, glm::vec2 (T::*get)() const,
                  void (T::*set)(glm::vec2)) {
    for (int axis = 0; axis < 2; ++axis) {
        AnimationBindings::Register<T>(
            type, name + (axis == 0 ? ".x" : ".y"), [get, axis](T& t) { return (t.*get)()[axis]; },
            [get, set, axis](T& t, float v) {
                glm::vec2 p = (t.*get)();
                p[axis] = v;
                (t.*set)(p);
            });
    }
}

float& ColorChannel(Color& c, int i) {
    switch (i) {
        case 0: return c.r;
        case 1: return c.g;
        case 2: return c.b;
        default: return c.a;
    }
}

template <typename T>
void ColorProperty(const std::string& type) {
    const char* names[] = {"color.r", "color.g", "color.b", "color.a"};
    for (int i = 0; i < 4; ++i) {
        AnimationBindings::Register<T>(
            type, names[i],
            [i](T& g) {
                Color c = g.GetColor();
                return ColorChannel(c, i);
            },
            [i](T& g, float v) {
                // One channel is changed in a copy that is then written back whole, which leaves
                // the other three as they were.
                Color c = g.GetColor();
                ColorChannel(c, i) = v;
                g.SetColor(c);
            });
    }
}

// Runs inside the first Types() call. Flags are exposed as 1 and 0 and switch on above 0.5, so a
// curve rising from 0 to 1 turns one on past its halfway value.
void RegisterBuiltIns() {
    Vec2Property<RectTransform>("RectTransform", "anchoredPosition", &RectTransform::AnchoredPosition,
                                &RectTransform::SetAnchoredPosition);
    Vec2Property<RectTransform>("RectTransform", "sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
    Vec2Property<RectTransform>("RectTransform", "anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin);
    Vec2Property<RectTransform>("RectTransform", "anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax);
    Vec2Property<RectTransform>("RectTransform", "pivot", &RectTransform::Pivot, &RectTransform::SetPivot);

    AnimationBindings::Register<CanvasGroup>(
        "CanvasGroup", "alpha", [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float v) { g.SetAlpha(v); });
    AnimationBindings::Register<CanvasGroup>(
        "CanvasGroup", "interactable", [](CanvasGroup& g) { return g.Interactable() ? 1.0f : 0.0f; },
        [](CanvasGroup& g, float v) { g.SetInteractable(v > 0.5f); });
    AnimationBindings::Register<CanvasGroup>(
        "CanvasGroup", "blocksRaycasts", [](CanvasGroup& g) { return g.BlocksRaycasts() ? 1.0f : 0.0f; },
        [](CanvasGroup& g, float v) { g.SetBlocksRaycasts(v > 0.5f); });

    // Each class is registered under its own name because the lookup never falls back from, say,
    // Image to Graphic.
    ColorProperty<Graphic>("Graphic");
    ColorProperty<Image>("Image");
    ColorProperty<Text>("Text");
    ColorProperty<RawImage>("RawImage");
    AnimationBindings::Register<Image>(
        "Image", "fillAmount", [](Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); });
    AnimationBindings::Register<Slider>(
        "Slider", "value", [](Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); });
}

std::vector<std::unique_ptr<ComponentType>>& Types() {
    static std::vector<std::unique_ptr<ComponentType>> types;
    static bool builtIns = false;
    if (!builtIns) {
        // Set before registering: RegisterBuiltIns comes back here through RegisterRaw, and would
        // recurse without end if the flag were still false.
        builtIns = true;
        RegisterBuiltIns();
    }
    return types;
}

}  // namespace

// Adds a property, creating its type on first sight. The find function is kept from the
// registration that created the type and ignored in later ones.
void AnimationBindings::RegisterRaw(const std::string& typeName, std::function<Component*(GameObject&)> find,
                                    const std::string& property, std::function<float(Component&)> get,
                                    std::function<void(Component&, float)> set) {
    // Fetching the registry first makes sure the built-ins exist, so a registration under one of
    // their names overrides them instead of being overwritten later.
    auto& types = Types();
    ComponentType* type = FindType(typeName);
    if (!type) {
        types.push_back(std::make_unique<ComponentType>());
        type = types.back().get();
        type->name = typeName;
        type->find = std::move(find);
        // Added before the requested property, so a caller that registers its own enabled replaces
        // this one in the loop below.
        type->properties.push_back(std::make_unique<AnimatedProperty>(AnimatedProperty{
            "enabled", [](Component& c) { return c.Enabled() ? 1.0f : 0.0f; },
            [](Component& c, float v) { c.SetEnabled(v > 0.5f); }}));
    }
    for (auto& p : type->properties)
        if (p->name == property) {
            // Changing the functions inside the existing entry keeps its address, so accesses
            // resolved earlier pick up the new ones.
            p->get = std::move(get);
            p->set = std::move(set);
            return;
        }
    type->properties.push_back(std::make_unique<AnimatedProperty>(AnimatedProperty{property, std::move(get), std::move(set)}));
}

// Needs no object, so it can't tell whether a particular object has the component; Resolve does
// that.
bool AnimationBindings::IsKnown(std::string_view component, std::string_view property) {
    if (component == "Transform") return TransformChannel(property) >= 0;
    if (component == "GameObject") return property == "active";
    const ComponentType* type = FindType(component);
    if (!type) return false;
    for (const auto& p : type->properties)
        if (p->name == property) return true;
    return false;
}

bool AnimationBindings::Resolve(GameObject& go, std::string_view component, std::string_view property,
                                PropertyAccess& out, std::string& error) {
    // Cleared first, so after a failure the access has kind None, which reads as 0 and ignores
    // writes.
    out = PropertyAccess{};
    auto fail = [&](const std::string& why) {
        error = why;
        return false;
    };
    if (component == "Transform") {
        const int ch = TransformChannel(property);
        if (ch < 0) return fail("Transform has no animated property '" + std::string(property) + "'");
        out.kind = PropertyAccess::Kind::Transform;
        out.object = Handle<GameObject>(&go);
        out.channel = ch;
        return true;
    }
    if (component == "GameObject") {
        if (property != "active") return fail("GameObject has no animated property '" + std::string(property) + "'");
        out.kind = PropertyAccess::Kind::Active;
        out.object = Handle<GameObject>(&go);
        return true;
    }
    ComponentType* type = FindType(component);
    if (!type) return fail("unknown component type '" + std::string(component) + "'");
    const AnimatedProperty* prop = nullptr;
    for (const auto& p : type->properties)
        if (p->name == property) prop = p.get();
    if (!prop) return fail(std::string(component) + " has no animated property '" + std::string(property) + "'");
    Component* c = type->find(go);
    if (!c) return fail("'" + go.Name() + "' has no " + std::string(component));
    out.kind = PropertyAccess::Kind::Component;
    out.object = Handle<GameObject>(&go);
    out.component = Handle<Component>(c);
    out.property = prop;
    return true;
}

// A component access depends on the component alone, so it goes dead when the component is
// destroyed even if its object lives on.
bool PropertyAccess::Valid() const {
    switch (kind) {
        case Kind::Transform:
        case Kind::Active: return object.IsAlive();
        case Kind::Component: return component.IsAlive();
        case Kind::None: return false;
    }
    return false;
}

float PropertyAccess::Get() const {
    if (!Valid()) return 0.0f;
    switch (kind) {
        case Kind::Transform: {
            const Transform& t = object.Get()->GetTransform();
            if (channel < 3) return t.LocalPosition()[channel];
            if (channel < 6) return t.LocalEulerAngles()[channel - 3];
            return t.LocalScale()[channel - 6];
        }
        case Kind::Active: return object.Get()->ActiveSelf() ? 1.0f : 0.0f;
        case Kind::Component: return property->get(*component.Get());
        case Kind::None: break;
    }
    return 0.0f;
}

// Position, scale and active are written only when they differ from the current value, so a held
// pose does not call their setters each frame; registered component properties are passed on
// unconditionally.
void PropertyAccess::Set(float value) const {
    if (!Valid()) return;
    switch (kind) {
        case Kind::Transform: {
            Transform& t = object.Get()->GetTransform();
            if (channel < 3) {
                glm::vec3 p = t.LocalPosition();
                if (p[channel] == value) return;
                p[channel] = value;
                t.SetLocalPosition(p);
            } else if (channel >= 6) {
                glm::vec3 s = t.LocalScale();
                if (s[channel - 6] == value) return;
                s[channel - 6] = value;
                t.SetLocalScale(s);
            }
            // Rotation channels are written together by the animator (see Animator::Apply).
            return;
        }
        case Kind::Active: {
            const bool active = value > 0.5f;
            if (object.Get()->ActiveSelf() != active) object.Get()->SetActive(active);
            return;
        }
        case Kind::Component: property->set(*component.Get(), value); return;
        case Kind::None: return;
    }
}

}  // namespace zorbin
