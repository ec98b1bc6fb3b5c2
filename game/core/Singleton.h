#pragma once

#include "engine/core/Component.h"
#include "engine/core/FindObject.h"
#include "engine/core/Object.h"

namespace zorbin {

// A manager that belongs to one scene: placed there by the scene's author, gone with it.
// Instance() finds it; it never creates one.
template <typename T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* cached = _instance.Get()) {
            if (!cached->GetGameObject().IsDestroying()) return cached;
        }
        T* found = FindObjectOfType<T>();
        _instance = Handle<T>(found);
        return found;
    }

private:
    static inline Handle<T> _instance;
};

}  // namespace zorbin
