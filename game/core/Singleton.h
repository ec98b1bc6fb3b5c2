#pragma once

#include "engine/core/Component.h"
#include "engine/core/FindObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace zorbin {

// A manager that belongs to one scene: placed there by the scene's author, gone with it.
// Instance() finds it; it never creates one. The found instance is remembered by the current
// runtime (a cache in its service container).
template <typename T>
class Singleton : public Component {
public:
    static T* Instance() {
        Handle<T>& cache = Runtime::Current().GetOrEmplace<Cache>().instance;
        if (T* cached = cache.Get()) {
            if (!cached->GetGameObject().IsDestroying()) return cached;
        }
        T* found = FindObjectOfType<T>();
        cache = Handle<T>(found);
        return found;
    }

private:
    struct Cache {
        Handle<T> instance;
    };
};

}  // namespace zorbin
