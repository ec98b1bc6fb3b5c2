#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/PhaseList.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Services.h"

namespace zorbin {

class Component;
class GameObject;
class Scene;

// The host runtime: scenes, objects' lifecycles, the frame loop and its clocks, and the
// services (physics world, render system, interface, input, pools, the game's caches). A
// backend owns one and drives it with Frame(). Exactly one runtime is alive at a time: it is
// the current one from its constructor to its destructor. Creating a second one while one is
// alive stops the program; so does Current() with none alive (in builds with assertions).
// Services are destroyed, newest first, after every scene is gone, so OnDestroy can still
// reach them (docs/runtime.md, "Services").
//
// The frame, in order:
//  1. FrameBeginEvent (platform events and input)
//  2. pending scene loads and activations; Start of components not yet started
//  3. fixed steps: FixedUpdate, PhysicsStepEvent, PhysicsCallbacksEvent, fixed-step routines
//  4. Update; routines waiting for the next frame, seconds or a predicate
//  5. LateUpdate
//  6. RenderEvent (cameras, canvases, visibility)
//  7. end-of-frame routines; deferred destruction
class Runtime final {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current() {
#ifndef NDEBUG
        if (!_current) NoCurrentFault();
#endif
        return *_current;
    }
    static bool HasCurrent() { return _current != nullptr; }

    // Services of this runtime, by type: Get<T>() for one that must be there (the engine's
    // are installed by InstallEngineServices), GetOrEmplace<T>() for a cache made on first
    // use, Find<T>() when it may be missing. All are an array index, no search.
    template <typename T, typename... Args>
    T& Emplace(Args&&... args) {
        return _services.Emplace<T>(std::forward<Args>(args)...);
    }
    template <typename T>
    T& Get() {
        return _services.Get<T>();
    }
    template <typename T>
    T* Find() {
        return _services.Find<T>();
    }
    template <typename T>
    T& GetOrEmplace() {
        return _services.GetOrEmplace<T>();
    }

    void Frame(float realDeltaSeconds);

    // Application events from the backend.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return _paused; }
    // Calls OnApplicationQuit, then unloads every scene, persistent one included.
    void Quit();
    bool QuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }

    Event<> FrameBeginEvent;
    Event<float> PhysicsStepEvent;
    Event<> PhysicsCallbacksEvent;
    Event<> RenderEvent;
    Event<> FrameEndEvent;
    Event<Scene&, LoadSceneMode> SceneLoadedEvent;
    Event<Scene&> SceneUnloadedEvent;

    // Scenes.
    std::shared_ptr<AsyncOperation> LoadScene(const std::string& name, LoadSceneMode mode, bool async);
    std::shared_ptr<AsyncOperation> UnloadScene(const std::string& name);
    Scene* ActiveScene() const { return _activeScene; }
    void SetActiveScene(Scene* scene) { _activeScene = scene; }
    Scene& PersistentScene() { return *_scenes.front(); }
    // Loaded scenes; index 0 is the persistent scene.
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }
    // The live components whose class is exactly `type` (null when none was ever made): the
    // lookups of leaf classes need not walk every scene.
    const std::vector<Component*>* ComponentsOfExactType(const std::type_info& type) const {
        const auto it = _componentsByType.find(std::type_index(type));
        return it == _componentsByType.end() ? nullptr : &it->second;
    }
    Scene* FindScene(std::string_view name) const;
    // Where new objects go: the scene being built, else the active scene.
    Scene& TargetScene();

    // Reloads that keep what play never changes (docs/engine-core.md, "Reloads"). A scene's
    // builder marks what it may take over later with KeepOnReload(go, key), `key` naming all
    // the object was built from. When a single load that activates at once builds a scene of
    // the same name as an activated one, the builder asks with ReuseKept(key, parent, fresh) in
    // the order it marked them, and gets the loaded scene's object back, moved with what it
    // holds into the new scene as the last child of `parent` (a root when null): no second
    // Awake or Start, its colliders and renderers as they stand. It gets null (and builds one)
    // when there is none, when play changed the object (moved, retagged, switched off, gained
    // or lost components or children), when `fresh(object)` says no or when `parent` does not
    // stand where the old parent stood. What is not taken is unloaded with the old scene.
    // With `restore`, what play does to the objects under `go` is undone instead: each gets back
    // the local pose, active state and switched-on components it had when its scene had been
    // activated, and only a change of make-up (objects, components, tags, layers) refuses it.
    // `fresh` may then finish the job (it gets the object before it moves).
    void KeepOnReload(GameObject& go, uint64_t key, bool restore = false);
    template <typename Fresh>
    GameObject* ReuseKept(uint64_t key, GameObject* parent, Fresh&& fresh) {
        bool restore = false;
        GameObject* go = NextKept(key, restore);
        return go && fresh(*go) && MoveKept(*go, parent, key, restore) ? go : nullptr;
    }

    // All the objects kept under `key` or none (then false): each is taken as ReuseKept takes
    // one, and they become roots of the new scene in the order they were kept.
    bool ReuseAllKept(uint64_t key, const std::function<bool(GameObject&)>& fresh);

    // Templates: objects created inside a construction scope are awoken when it closes.
    void BeginConstruction();
    void EndConstruction();

    RoutineScheduler& Routines() { return _routines; }
    size_t ObjectCount() const;

    // Lifecycle operations used by GameObject and Component.
    void OnComponentAttached(Component& c);
    void OnActiveChanged(GameObject& go, bool wasActiveInHierarchy);
    void OnComponentEnabledChanged(Component& c);
    void QueueDestroy(GameObject& go);
    void QueueDestroy(Component& c);
    void QueueDestroy(GameObject& go, float delaySeconds);
    void OnObjectCreated(GameObject& go);

    // Visits every component of the phase in frame order (for engine modules that dispatch
    // their own callbacks, e.g. application pause).
    void ForEachActiveComponent(uint32_t phase, const std::function<void(Component&)>& f);

private:
    void ProcessSceneOperations();
    void RunStarts();
    void RunFixedSteps();
    void ProcessDestroyQueue();
    Scene& BuildScene(const std::string& name, int buildIndex, const std::function<void(Scene&)>& builder);
    void ActivateScene(Scene& scene);
    void UnloadSceneNow(Scene& scene);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);

    void AwakenTree(GameObject& go);
    void AwakenOwn(GameObject& go);
    void GoLive(Component& c);
    void GoDead(Component& c);
    void DeactivateTree(GameObject& go);
    void Register(Component& c);
    void Unregister(Component& c);
    bool CanAwaken(const GameObject& go) const;

    [[noreturn]] static void NoCurrentFault();

    // What play may change on a kept object without its builder noticing.
    struct KeptStamp {
        uint32_t transformVersion;
        uint32_t tagVersion;
        size_t components;
        size_t children;
        int layer;
        bool active;
        bool operator==(const KeptStamp&) const = default;
    };
    // One object under a kept one that is put back as it was.
    struct KeptState {
        Handle<GameObject> object;
        glm::vec3 position, scale;
        glm::quat rotation;
        uint32_t tagVersion;
        uint32_t components, children;
        int layer;
        bool active;
    };
    struct KeptObject {
        Handle<GameObject> object;
        KeptStamp stamp;
        bool restore = false;
        bool saved = false;               // its states are taken once its scene is activated
        std::vector<KeptState> states;    // the tree in order, with restore
        std::vector<uint8_t> enabled;     // their components, in the same order
    };
    struct KeptGroup {
        uint64_t key;
        Scene* scene;
        std::vector<KeptObject> objects;
        size_t next;  // the next one a rebuild asks for
    };
    static KeptStamp StampOf(const GameObject& go);
    Scene* ActivatedScene(std::string_view name) const;
    GameObject* NextKept(uint64_t key, bool& restore);
    bool MoveKept(GameObject& go, GameObject* parent, uint64_t key, bool restore);
    void FinishReuse(Scene& into);
    KeptGroup& KeptIn(Scene& scene, uint64_t key);
    void SaveKeptStates(const Scene& scene);
    bool RestoreKept(KeptObject& kept);

    static inline Runtime* _current = nullptr;

    // Declared before the scenes, so it outlives the components they free.
    std::unordered_map<std::type_index, std::vector<Component*>> _componentsByType;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    std::vector<Scene*> _buildingScenes;
    int _constructionDepth = 0;
    std::vector<GameObject*> _constructed;

    struct SceneOp {
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<SceneOp> _sceneOps;

    PhaseList _update;
    PhaseList _fixedUpdate;
    PhaseList _lateUpdate;
    std::vector<Component*> _startQueue;
    std::vector<Component*> _startBatch;

    struct DelayedDestroy {
        Handle<GameObject> object;
        double at;
    };
    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<Handle<Component>> _destroyComponentBatch;
    std::vector<Handle<GameObject>> _destroyObjectBatch;
    // Reused by the tree walks of activation and destruction, so that they allocate nothing.
    std::vector<Transform*> _treeScratch;
    std::vector<GameObject*> _destroyTree;
    std::vector<Handle<GameObject>> _destroyTreeHandles;
    std::vector<GameObject*> _freeingSorted;
    static constexpr size_t kBulkRemovalSize = 32;

    std::vector<KeptGroup> _kept;
    Scene* _reuseFrom = nullptr;  // while a scene is built that may take over its kept objects
    std::vector<Transform*> _reuseParents;  // their old parents, whose child lists are mended after the build
    bool _reuseRoots = false;
    bool _reusedObjects = false;
    KeptObject* _lastKept = nullptr;  // the one NextKept gave out, until it is moved
    std::vector<GameObject*> _keptMoved;  // taken over by the scene being built, until it is activated
    std::vector<GameObject*> _keptScratch;
    // The last two parents found to stand alike, with their change versions then.
    struct ParentPair {
        const Transform* from = nullptr;
        uint32_t fromVersion = 0;
        const Transform* to = nullptr;
        uint32_t toVersion = 0;
        bool operator==(const ParentPair&) const = default;
    };
    ParentPair _lastParents;

    RoutineScheduler _routines;
    double _accumulator = 0.0;
    uint64_t _nextSequence = 1;
    bool _paused = false;
    bool _quitRequested = false;
    bool _quitDone = false;
    // Last member but destroyed explicitly in ~Runtime, after the scenes.
    Services _services;
};

}  // namespace zorbin
