#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/TypeName.h"

namespace zorbin {

// A manager that lives for the whole run: taken from the first scene that has one, or
// created on first use, and kept across scene loads. Subclasses that override OnEnable or
// OnDestroy call these base versions.
// The instance, the quitting flag and the lock belong to the current runtime (a cache in its
// service container): a fresh runtime (each test, each run) starts with no instance and no
// quitting flag.
template <typename T>
class PersistentSingleton : public Component {
public:
    static T* Instance() {
        State& s = Shared();
        if (s.applicationIsQuitting) {
            Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                         "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        if (!s.instance.IsAlive()) {
            T* found = FindObjectOfType<T>();
            s.instance = Handle<T>(found);
            std::vector<T*> all;
            FindObjectsOfType<T>(all);
            if (all.size() > 1) {
                Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopenning the scene might fix it.");
            } else if (!found) {
                // Created straight in the persistent scene, so it is awoken (and set up) before
                // Instance returns even while another scene is being built.
                GameObject& go = GameObject::Create(TypeName<T>(), Runtime::Current().PersistentScene());
                T& created = go.AddComponent<T>();
                s.instance = Handle<T>(&created);
                DontDestroyOnLoad(go);
            }
        }
        return s.instance.Get();
    }

    static bool IsSingletonAvailable() {
        State& s = Shared();
        return !s.applicationIsQuitting && s.instance.IsAlive();
    }
    static void TouchInstance() { (void)Instance(); }
    static bool ApplicationIsQuitting() { return Shared().applicationIsQuitting; }

    void OnEnable() override { DontDestroyOnLoad(GetGameObject()); }
    void OnDestroy() override { Shared().applicationIsQuitting = true; }

private:
    struct State {
        Handle<T> instance;
        std::recursive_mutex lock;
        bool applicationIsQuitting = false;
    };
    static State& Shared() { return Runtime::Current().GetOrEmplace<State>(); }
};

}  // namespace zorbin
