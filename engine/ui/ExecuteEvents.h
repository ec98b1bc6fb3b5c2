#pragma once

#include "engine/core/GameObject.h"

namespace zorbin {

// Delivery of interface events to the components of an object.
class ExecuteEvents final {
public:
    // Calls `f(handler)` on every active, enabled component of `go` implementing I, in
    // component order. Components added by a handler are not called in this round.
    template <typename I, typename F>
    static bool Execute(GameObject* go, F&& f) {
        if (!go || !go->ActiveInHierarchy()) return false;
        bool handled = false;
        const auto& components = go->Components();
        const size_t count = components.size();
        for (size_t i = 0; i < count && i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->IsActiveAndEnabled()) continue;
            if (I* h = dynamic_cast<I*>(c)) {
                f(*h);
                handled = true;
            }
        }
        return handled;
    }

    template <typename I>
    static bool CanHandle(const GameObject* go) {
        if (!go || !go->ActiveInHierarchy()) return false;
        for (const auto& c : go->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
        return false;
    }

    // The object itself or its nearest ancestor that handles I.
    template <typename I>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? &go->GetTransform() : nullptr; t; t = t->Parent())
            if (CanHandle<I>(&t->GetGameObject())) return &t->GetGameObject();
        return nullptr;
    }

    // Delivers to GetEventHandler<I>(go) and returns that object.
    template <typename I, typename F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
        GameObject* target = GetEventHandler<I>(go);
        if (target) Execute<I>(target, f);
        return target;
    }
};

}  // namespace zorbin
