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
template <typename T>
class PersistentSingleton : public Component {
public:
    static T* Instance() {
        RegisterReset();
        if (applicationIsQuitting) {
            Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                         "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!_instance.IsAlive()) {
            T* found = FindObjectOfType<T>();
            _instance = Handle<T>(found);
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
                _instance = Handle<T>(&created);
                DontDestroyOnLoad(go);
            }
        }
        return _instance.Get();
    }

    static bool IsSingletonAvailable() {
        RegisterReset();
        return !applicationIsQuitting && _instance.IsAlive();
    }
    static void TouchInstance() { (void)Instance(); }
    static bool ApplicationIsQuitting() { return applicationIsQuitting; }

    void OnEnable() override { DontDestroyOnLoad(GetGameObject()); }
    void OnDestroy() override {
        RegisterReset();
        applicationIsQuitting = true;
    }

protected:
    static inline Handle<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;

private:
    // A fresh runtime (each test, each run) starts with no instance and no quitting flag.
    static void RegisterReset() {
        if (_generation != Runtime::Generation()) {
            _generation = Runtime::Generation();
            _instance.Reset();
            applicationIsQuitting = false;
        }
    }
    static inline uint64_t _generation = 0;
};

}  // namespace zorbin
