#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace zorbin {

namespace detail {
template <typename T, typename F>
bool VisitTree(GameObject& go, bool includeInactive, F&& f) {
    if (!includeInactive && !go.ActiveSelf()) return false;
    for (auto& c : go.Components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            if ((includeInactive || c->Enabled()) && !go.IsDestroying())
                if (f(*t)) return true;
        }
    }
    for (Transform* child : go.GetTransform().Children())
        if (VisitTree<T>(child->GetGameObject(), includeInactive, f)) return true;
    return false;
}
}  // namespace detail

// The first active, enabled component of type T in the loaded, activated scenes.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    for (auto& s : Runtime::Current().Scenes()) {
        if (!s->IsActivated()) continue;
        for (GameObject* root : s->RootObjects()) {
            if (detail::VisitTree<T>(*root, includeInactive, [&](T& t) {
                    found = &t;
                    return true;
                }))
                return found;
        }
    }
    return nullptr;
}

template <typename T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    for (auto& s : Runtime::Current().Scenes()) {
        if (!s->IsActivated()) continue;
        for (GameObject* root : s->RootObjects())
            detail::VisitTree<T>(*root, includeInactive, [&](T& t) {
                out.push_back(&t);
                return false;
            });
    }
}

}  // namespace zorbin
