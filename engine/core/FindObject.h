/*
 * Looks up components by type across the activated scenes, either the first or all of them, in one
 * fixed order. A final class is taken from the runtime's list for that exact class, filtered by
 * Findable and ordered by VisitedBefore; any other class is found by VisitTree, which goes through
 * each scene's roots depth first. Both routes have to accept the same components in the same
 * order, so a change to the walk must be mirrored in those two helpers.
 */
#pragma once

#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace zorbin {

namespace detail {
// Returns true as soon as f does, which ends the whole walk; an f that returns false gets every
// match.
template <typename T, typename F>
bool VisitTree(GameObject& go, bool includeInactive, F&& f) {
    // ActiveSelf is enough because the walk comes down from a root, so an inactive ancestor has
    // already cut off its subtree.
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

// What the walk below accepts, for a component found through the runtime's lists by class.
inline bool Findable(const Component& c, bool includeInactive) {
    const GameObject& go = c.GetGameObject();
    const Scene* scene = go.GetScene();
    if (!scene || !scene->IsActivated() || go.IsDestroying()) return false;
    // A listed component was not reached through its ancestors, so the whole parent chain is
    // checked here.
    return includeInactive || (c.Enabled() && go.ActiveInHierarchy());
}

inline int Depth(const Transform* t) {
    int depth = 0;
    for (; t->Parent(); t = t->Parent()) ++depth;
    return depth;
}

inline size_t RootIndex(const GameObject& go) {
    const auto& roots = go.GetScene()->RootObjects();
    size_t i = 0;
    while (i < roots.size() && roots[i] != &go) ++i;
    return i;
}

// The walk's order: scenes in load order, roots in order, each object's components before
// its children's, children in order.
inline bool VisitedBefore(const Component& a, const Component& b) {
    const GameObject& ga = a.GetGameObject();
    const GameObject& gb = b.GetGameObject();
    if (&ga == &gb) {
        for (const auto& c : ga.Components()) {
            if (c.get() == &a) return true;
            if (c.get() == &b) return false;
        }
        return false;
    }
    if (ga.GetScene() != gb.GetScene()) {
        for (const auto& s : Runtime::Current().Scenes()) {
            if (s.get() == ga.GetScene()) return true;
            if (s.get() == gb.GetScene()) return false;
        }
        return false;
    }
    const Transform* ta = &ga.GetTransform();
    const Transform* tb = &gb.GetTransform();
    int da = Depth(ta), db = Depth(tb);
    // Bring both to the same depth, then climb in step until they are siblings. With a at depth 3
    // and b at depth 1, ta rises two levels; if it lands on tb, b's object is the ancestor and the
    // answer is false.
    for (; da > db; --da) ta = ta->Parent();
    for (; db > da; --db) tb = tb->Parent();
    if (ta == tb) return &ta->GetGameObject() == &ga;  // an ancestor comes before what lies under it
    // Two roots both have a null parent, so the climb ends there at the latest.
    while (ta->Parent() != tb->Parent()) {
        ta = ta->Parent();
        tb = tb->Parent();
    }
    if (!ta->Parent()) return RootIndex(ta->GetGameObject()) < RootIndex(tb->GetGameObject());
    return ta->GetSiblingIndex() < tb->GetSiblingIndex();
}
}  // namespace detail

// The first active, enabled component of type T in the loaded, activated scenes. Leaf
// classes are looked up in the runtime's lists by class; others walk the scenes.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    if constexpr (std::is_final_v<T>) {
        const std::vector<Component*>* peers = Runtime::Current().ComponentsOfExactType(typeid(T));
        if (!peers) return nullptr;
        Component* best = nullptr;
        // Nothing here relies on the list being in walk order: one pass keeps the earliest match
        // so far.
        for (Component* c : *peers)
            if (detail::Findable(*c, includeInactive) && (!best || detail::VisitedBefore(*c, *best))) best = c;
        return static_cast<T*>(best);
    }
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
    if constexpr (std::is_final_v<T>) {
        const std::vector<Component*>* peers = Runtime::Current().ComponentsOfExactType(typeid(T));
        if (!peers) return;
        // What the caller already had in out stays in front and is not reordered. With A and C
        // appended and B next, B swaps once with C and stops behind A.
        const size_t first = out.size();
        for (Component* c : *peers) {
            if (!detail::Findable(*c, includeInactive)) continue;
            out.push_back(static_cast<T*>(c));
            // Into the walk's order (the lists hold a handful).
            for (size_t i = out.size() - 1; i > first && detail::VisitedBefore(*out[i], *out[i - 1]); --i)
                std::swap(out[i], out[i - 1]);
        }
        return;
    }
    for (auto& s : Runtime::Current().Scenes()) {
        if (!s->IsActivated()) continue;
        for (GameObject* root : s->RootObjects())
            detail::VisitTree<T>(*root, includeInactive, [&](T& t) {
                // Returning false keeps VisitTree going, so every match is collected.
                out.push_back(&t);
                return false;
            });
    }
}

}  // namespace zorbin
