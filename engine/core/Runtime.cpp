#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "engine/core/FramePace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"

namespace zorbin {

namespace detail {
uint32_t NextServiceSlot() {
    static uint32_t next = service_slot::kFirstDynamic;
    if (next >= service_slot::kCount) {
        std::fputs("zorbin: too many service types for the runtime's container\n", stderr);
        std::abort();
    }
    return next++;
}
}  // namespace detail

void Services::DestroyAll() {
    while (!_order.empty()) {
        const Entry e = _order.back();
        _order.pop_back();
        void* p = _slots[e.id];
        _slots[e.id] = nullptr;
        e.destroy(p);
    }
}

void Services::Fault(const char* what, const char* type) {
    std::fprintf(stderr, "zorbin: %s (%s)\n", what, type);
    std::abort();
}

void Runtime::NoCurrentFault() {
    std::fputs("zorbin: Runtime::Current() used with no runtime alive\n", stderr);
    std::abort();
}

Runtime::Runtime() {
    // Always checked: it costs nothing per frame, and two runtimes would share no services.
    if (_current) {
        std::fputs("zorbin: a second Runtime was created while one is alive\n", stderr);
        std::abort();
    }
    _current = this;
    Time::Reset();
    _update.Reserve(2048);
    _fixedUpdate.Reserve(1024);
    _lateUpdate.Reserve(512);
    _startQueue.reserve(256);
    _startBatch.reserve(256);
    _destroyObjects.reserve(64);
    _destroyComponents.reserve(64);
    _destroyObjectBatch.reserve(64);
    _destroyComponentBatch.reserve(64);
    _delayedDestroys.reserve(64);
    _treeScratch.reserve(256);
    _destroyTree.reserve(256);
    _destroyTreeHandles.reserve(256);
    _freeingSorted.reserve(256);

    auto persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent->_persistent = true;
    persistent->_activated = true;
    _scenes.push_back(std::move(persistent));
    auto untitled = std::make_unique<Scene>("", -1);
    untitled->_activated = true;
    _activeScene = untitled.get();
    _scenes.push_back(std::move(untitled));
}

Runtime::~Runtime() {
    // Tear down like a quit, without the quit notification.
    while (_scenes.size() > 1) UnloadSceneNow(*_scenes.back());
    UnloadSceneNow(*_scenes.front());
    _routines.Clear();
    _scenes.clear();
    // Scenes are gone: the services go now, newest first, while this runtime is still the
    // current one (a service's destructor may reach an older service or the runtime's events).
    _services.DestroyAll();
    _current = nullptr;
}

// --- frame ---------------------------------------------------------------------------------

void Runtime::Frame(float realDeltaSeconds) {
    // Read once: a frame may change the pace for the calls after this one.
    const FramePace* pace = Find<FramePace>();
    const int frames = pace ? pace->FramesPerCall() : 1;
    for (int i = 0; i < frames; ++i) {
        if (i > 0 && _quitRequested) break;
        const float real = std::max(0.0f, realDeltaSeconds);
        ++Time::_frameCount;
        Time::_realtime += real;
        Time::_unscaledDeltaTime = real;
        Time::_unscaledTime += real;
        Time::_deltaTime = std::min(real, Time::_maximumDeltaTime) * Time::_timeScale;
        Time::_time += Time::_deltaTime;

        FrameBeginEvent.Invoke();

        ProcessSceneOperations();
        RunStarts();

        RunFixedSteps();

        _update.ForEach([](Component* c) { c->Update(); });
        _routines.RunAfterUpdate();

        _lateUpdate.ForEach([](Component* c) { c->LateUpdate(); });

        RenderEvent.Invoke();

        _routines.RunEndOfFrame();
        ProcessDestroyQueue();
        FrameEndEvent.Invoke();
    }
}

void Runtime::RunFixedSteps() {
    const double step = Time::_fixedDeltaTime;
    if (step <= 0.0) return;
    _accumulator += Time::_deltaTime;
    // The tolerance absorbs float rounding of the frame time: six frames of 1/60 s are
    // five steps, not four.
    while (_accumulator >= step - 1e-7) {
        _accumulator -= step;
        Time::_inFixedStep = true;
        Time::_fixedTime += step;
        _fixedUpdate.ForEach([](Component* c) { c->FixedUpdate(); });
        PhysicsStepEvent.Invoke(static_cast<float>(step));
        PhysicsCallbacksEvent.Invoke();
        _routines.RunAfterFixedStep();
        Time::_inFixedStep = false;
    }
    if (_accumulator < 0.0) _accumulator = 0.0;
}

void Runtime::RunStarts() {
    _startBatch.swap(_startQueue);
    for (size_t i = 0; i < _startBatch.size(); ++i) {
        Component* c = _startBatch[i];
        if (!c) continue;
        c->_startQueued = false;
        if (!c->_live || c->_started) continue;
        c->_started = true;
        c->Start();
        if (c->_live) Register(*c);
    }
    _startBatch.clear();
}

// --- lifecycle -----------------------------------------------------------------------------

bool Runtime::CanAwaken(const GameObject& go) const {
    return !go._constructing && go._scene && go._scene->_activated && !go._scene->_unloading && go.ActiveInHierarchy();
}

void Runtime::Register(Component& c) {
    if (c._phases & kPhaseUpdate) _update.Add(&c);
    if (c._phases & kPhaseFixedUpdate) _fixedUpdate.Add(&c);
    if (c._phases & kPhaseLateUpdate) _lateUpdate.Add(&c);
}

void Runtime::Unregister(Component& c) {
    if (c._phases & kPhaseUpdate) _update.Remove(&c);
    if (c._phases & kPhaseFixedUpdate) _fixedUpdate.Remove(&c);
    if (c._phases & kPhaseLateUpdate) _lateUpdate.Remove(&c);
}

void Runtime::GoLive(Component& c) {
    if (c._live || c._destroyQueued) return;
    c._live = true;
    c.OnEnable();
    if (!c._live) return;  // disabled from its own OnEnable
    if (!c._started) {
        if (!c._startQueued) {
            c._startQueued = true;
            _startQueue.push_back(&c);
        }
    } else {
        Register(c);
    }
}

void Runtime::GoDead(Component& c) {
    if (!c._live) return;
    c._live = false;
    Unregister(c);
    c.OnDisable();
}

void Runtime::AwakenOwn(GameObject& go) {
    // Index loop: Awake may add components, which are then awoken on attach. Whether the
    // object may awaken is looked at again only after a callback ran: an object already awake
    // (one a reload kept) costs a glance per component.
    bool can = CanAwaken(go);
    for (size_t i = 0; i < go._components.size(); ++i) {
        if (!can) return;
        Component& c = *go._components[i];
        if (c._destroyQueued) continue;
        if (!c._awoken) {
            c._awoken = true;
            c.Awake();
            can = CanAwaken(go);
        }
        if (c._enabled && can && !c._live) {
            GoLive(c);
            can = CanAwaken(go);
        }
    }
}

void Runtime::AwakenTree(GameObject& go) {
    if (!CanAwaken(go)) return;
    // What a reload took over is awake as it stands: its thousands of objects need no visit.
    if (go._keptAwake) return;
    AwakenOwn(go);
    // The children as they are now (callbacks may reparent), kept on the shared scratch stack:
    // nested calls push above this level's children and pop back to where they began.
    const size_t begin = _treeScratch.size();
    const auto& children = go._transform.Children();
    _treeScratch.insert(_treeScratch.end(), children.begin(), children.end());
    const size_t end = _treeScratch.size();
    for (size_t i = begin; i < end; ++i) AwakenTree(_treeScratch[i]->GetGameObject());
    _treeScratch.resize(begin);
}

void Runtime::DeactivateTree(GameObject& go) {
    for (size_t i = 0; i < go._components.size(); ++i) {
        Component& c = *go._components[i];
        GoDead(c);
        _routines.StopAll(&c);
    }
    const size_t begin = _treeScratch.size();
    const auto& children = go._transform.Children();
    _treeScratch.insert(_treeScratch.end(), children.begin(), children.end());
    const size_t end = _treeScratch.size();
    for (size_t i = begin; i < end; ++i) DeactivateTree(_treeScratch[i]->GetGameObject());
    _treeScratch.resize(begin);
}

void Runtime::OnObjectCreated(GameObject& go) {
    if (_constructionDepth > 0) {
        go._constructing = true;
        _constructed.push_back(&go);
    }
}

void Runtime::OnComponentAttached(Component& c) {
    c._sequence = _nextSequence++;
    std::vector<Component*>& peers = _componentsByType[std::type_index(typeid(c))];
    c._typePeers = &peers;
    c._typeSlot = peers.size();
    peers.push_back(&c);
    GameObject& go = *c._gameObject;
    if (!CanAwaken(go)) return;
    c._awoken = true;
    c.Awake();
    if (c._enabled && CanAwaken(go)) GoLive(c);
}

void Runtime::OnActiveChanged(GameObject& go, bool wasActiveInHierarchy) {
    const bool now = go.ActiveInHierarchy();
    if (wasActiveInHierarchy && !now) {
        DeactivateTree(go);
    } else if (!wasActiveInHierarchy && now) {
        AwakenTree(go);
    }
}

void Runtime::OnComponentEnabledChanged(Component& c) {
    if (c._enabled) {
        if (c._awoken && CanAwaken(*c._gameObject)) GoLive(c);
    } else {
        GoDead(c);
    }
}

void Runtime::BeginConstruction() { ++_constructionDepth; }

void Runtime::EndConstruction() {
    if (--_constructionDepth > 0) return;
    std::vector<GameObject*> built;
    built.swap(_constructed);
    std::vector<Handle<GameObject>> handles(built.begin(), built.end());
    for (auto* go : built) go->_constructing = false;
    for (auto& h : handles)
        if (GameObject* go = h.Get()) AwakenOwn(*go);
}

// --- destruction ---------------------------------------------------------------------------

void Runtime::QueueDestroy(GameObject& go) {
    if (go._destroyQueued) return;
    go._destroyQueued = true;
    _destroyObjects.push_back(&go);
}

void Runtime::QueueDestroy(Component& c) {
    if (c._destroyQueued) return;
    c._destroyQueued = true;
    _destroyComponents.push_back(&c);
}

void Runtime::QueueDestroy(GameObject& go, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        QueueDestroy(go);
        return;
    }
    _delayedDestroys.push_back({Handle<GameObject>(&go), Time::_time + delaySeconds});
}

void Runtime::ProcessDestroyQueue() {
    for (size_t i = 0; i < _delayedDestroys.size();) {
        if (Time::_time >= _delayedDestroys[i].at) {
            if (GameObject* go = _delayedDestroys[i].object.Get()) QueueDestroy(*go);
            _delayedDestroys.erase(_delayedDestroys.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Callbacks of destroyed objects may destroy more; handles guard against freed targets.
    // The batches are members so that a pickup destroyed in play allocates nothing; this runs
    // once a frame and never inside itself.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        _destroyComponentBatch.assign(_destroyComponents.begin(), _destroyComponents.end());
        _destroyObjectBatch.assign(_destroyObjects.begin(), _destroyObjects.end());
        _destroyComponents.clear();
        _destroyObjects.clear();
        for (auto& h : _destroyComponentBatch)
            if (Component* c = h.Get()) DestroyComponentNow(*c);
        for (auto& h : _destroyObjectBatch)
            if (GameObject* go = h.Get()) DestroyNow(*go);
        _destroyComponentBatch.clear();
        _destroyObjectBatch.clear();
    }
}

namespace {
void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* c : go.GetTransform().Children()) CollectTree(c->GetGameObject(), out);
}
}  // namespace

void Runtime::DestroyComponentNow(Component& c) {
    GoDead(c);
    _routines.StopAll(&c);
    if (c._awoken && !c._destroyed) {
        c._destroyed = true;
        c.OnDestroy();
    }
    std::replace(_startQueue.begin(), _startQueue.end(), &c, static_cast<Component*>(nullptr));
    std::replace(_startBatch.begin(), _startBatch.end(), &c, static_cast<Component*>(nullptr));
    auto& list = c._gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Runtime::DestroyNow(GameObject& root) {
    Handle<GameObject> alive(&root);
    if (root.ActiveInHierarchy()) DeactivateTree(root);
    if (!alive) return;
    // Scratch stacks shared with any destruction nested in the callbacks below, which works
    // above this call's part and gives it back.
    const size_t treeBegin = _destroyTree.size();
    const size_t handlesBegin = _destroyTreeHandles.size();
    CollectTree(root, _destroyTree);
    _destroyTreeHandles.insert(_destroyTreeHandles.end(), _destroyTree.begin() + static_cast<long>(treeBegin),
                               _destroyTree.end());
    _destroyTree.resize(treeBegin);
    const size_t handlesEnd = _destroyTreeHandles.size();
    for (size_t k = handlesBegin; k < handlesEnd; ++k) {
        GameObject* go = _destroyTreeHandles[k].Get();
        if (!go) continue;
        go->_destroyQueued = true;
        for (size_t i = 0; i < go->_components.size(); ++i) {
            Component& c = *go->_components[i];
            _routines.StopAll(&c);
            if (c._awoken && !c._destroyed) {
                c._destroyed = true;
                c.OnDestroy();
            }
        }
    }
    _destroyTreeHandles.resize(handlesBegin);
    if (!alive) return;
    // Callbacks may have reparented; collect again and free the whole tree at once.
    CollectTree(root, _destroyTree);
    root._transform.DetachFromParent();
    Scene* scene = root._scene;
    // Searched from the back: an unload destroys the newest first, so the search is short.
    if (scene) {
        auto& roots = scene->_roots;
        if (auto r = std::find(roots.rbegin(), roots.rend(), &root); r != roots.rend()) roots.erase(std::next(r).base());
    }
    const size_t treeEnd = _destroyTree.size();
    for (size_t k = treeBegin; k < treeEnd; ++k) {
        GameObject* go = _destroyTree[k];
        for (auto& c : go->_components) {
            std::replace(_startQueue.begin(), _startQueue.end(), c.get(), static_cast<Component*>(nullptr));
            std::replace(_startBatch.begin(), _startBatch.end(), c.get(), static_cast<Component*>(nullptr));
        }
        go->_transform._children.clear();
        go->_transform._parent = nullptr;
    }
    // A large tree (a level's scenery under one root) leaves its scene's list in one pass
    // instead of one erase per object; the objects are still freed one by one in tree order.
    Scene* bulk = treeEnd - treeBegin > kBulkRemovalSize ? root._scene : nullptr;
    if (bulk) {
        _freeingSorted.assign(_destroyTree.begin() + static_cast<long>(treeBegin),
                              _destroyTree.begin() + static_cast<long>(treeEnd));
        std::sort(_freeingSorted.begin(), _freeingSorted.end());
        auto& objects = bulk->_objects;
        size_t kept = 0;
        for (size_t i = 0; i < objects.size(); ++i) {
            GameObject* go = objects[i].get();
            if (go->_scene == bulk && std::binary_search(_freeingSorted.begin(), _freeingSorted.end(), go)) {
                (void)objects[i].release();  // freed below, in tree order
                continue;
            }
            if (kept != i) objects[kept] = std::move(objects[i]);
            ++kept;
        }
        objects.resize(kept);
        _freeingSorted.clear();
    }
    for (size_t k = treeBegin; k < treeEnd; ++k) {
        GameObject* go = _destroyTree[k];
        Scene* s = go->_scene;
        if (!s) continue;
        if (s == bulk) {
            delete go;
            continue;
        }
        auto r = std::find_if(s->_objects.rbegin(), s->_objects.rend(), [&](auto& p) { return p.get() == go; });
        if (r != s->_objects.rend()) {
            const auto it = std::next(r).base();
            std::unique_ptr<GameObject> dying = std::move(*it);
            s->_objects.erase(it);
            dying.reset();
        }
    }
    _destroyTree.resize(treeBegin);
}

// --- scenes --------------------------------------------------------------------------------

Scene* Runtime::FindScene(std::string_view name) const {
    for (auto& s : _scenes)
        if (!s->_persistent && s->_name == name) return s.get();
    return nullptr;
}

Scene& Runtime::TargetScene() {
    if (!_buildingScenes.empty()) return *_buildingScenes.back();
    if (!_activeScene) {
        auto untitled = std::make_unique<Scene>("", -1);
        untitled->_activated = true;
        _activeScene = untitled.get();
        _scenes.push_back(std::move(untitled));
    }
    return *_activeScene;
}

std::shared_ptr<AsyncOperation> Runtime::LoadScene(const std::string& name, LoadSceneMode mode, bool async) {
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    op->_mode = mode;
    (void)async;  // both kinds are carried out at the start of the next frame
    _sceneOps.push_back({op});
    return op;
}

std::shared_ptr<AsyncOperation> Runtime::UnloadScene(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    op->_unload = true;
    _sceneOps.push_back({op});
    return op;
}

Scene& Runtime::BuildScene(const std::string& name, int buildIndex, const std::function<void(Scene&)>& builder) {
    auto scene = std::make_unique<Scene>(name, buildIndex);
    Scene& ref = *scene;
    _scenes.push_back(std::move(scene));
    _buildingScenes.push_back(&ref);
    builder(ref);
    _buildingScenes.pop_back();
    return ref;
}

void Runtime::ActivateScene(Scene& scene) {
    scene._activated = true;
    std::vector<Handle<GameObject>> roots(scene._roots.begin(), scene._roots.end());
    for (auto& h : roots)
        if (GameObject* go = h.Get()) AwakenTree(*go);
    for (GameObject* go : _keptMoved) go->_keptAwake = false;
    _keptMoved.clear();
}

void Runtime::UnloadSceneNow(Scene& scene) {
    if (!_kept.empty()) std::erase_if(_kept, [&](const KeptGroup& g) { return g.scene == &scene; });
    scene._unloading = true;
    while (!scene._roots.empty()) DestroyNow(*scene._roots.back());
    // Objects created by callbacks during the unload are freed with the scene.
    scene._objects.clear();
    if (!scene._persistent) SceneUnloadedEvent.Invoke(scene);
    if (_activeScene == &scene) _activeScene = nullptr;
    scene._unloading = false;
    if (scene._persistent) return;
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& p) { return p.get() == &scene; });
    if (it != _scenes.end()) _scenes.erase(it);
    if (!_activeScene) {
        for (auto& s : _scenes)
            if (!s->_persistent && s->_activated) {
                _activeScene = s.get();
                break;
            }
    }
}

void Runtime::ProcessSceneOperations() {
    while (!_sceneOps.empty()) {
        std::shared_ptr<AsyncOperation> op = _sceneOps.front().op;
        if (op->_unload) {
            if (Scene* s = FindScene(op->_sceneName)) UnloadSceneNow(*s);
            op->_done = true;
            op->_progress = 1.0f;
            _sceneOps.erase(_sceneOps.begin());
            continue;
        }
        if (!op->_scene) {
            auto builder = SceneRegistry::Find(op->_sceneName);
            if (!builder || !*builder) {
                Log::Error("Scene '" + op->_sceneName +
                           "' couldn't be loaded because it has not been added to the build settings");
                op->_done = true;
                _sceneOps.erase(_sceneOps.begin());
                continue;
            }
            // A single load that activates at once may take over what the loaded scene of the
            // same name kept: nothing plays between the build and the old scene's unload.
            _reuseFrom = op->_mode == LoadSceneMode::Single && op->_allowActivation ? ActivatedScene(op->_sceneName) : nullptr;
            op->_scene = &BuildScene(op->_sceneName, SceneRegistry::BuildIndexOf(op->_sceneName), *builder);
            FinishReuse(*op->_scene);
            op->_progress = 0.9f;
        }
        if (!op->_allowActivation) break;  // held: later operations wait behind it
        Scene& scene = *op->_scene;
        if (op->_mode == LoadSceneMode::Single) {
            for (size_t i = _scenes.size(); i-- > 0;) {
                Scene* s = _scenes[i].get();
                if (s != &scene && !s->_persistent && s->_activated) UnloadSceneNow(*s);
            }
            _activeScene = &scene;
            // This frame's game time was scaled by the scene that has just gone (a death's slow
            // motion, a pause's zero): a level reached by a restart starts on the same steps as
            // one loaded from the menus.
            Time::_time -= Time::_deltaTime;
            Time::_deltaTime = std::min(Time::_unscaledDeltaTime, Time::_maximumDeltaTime) * Time::_timeScale;
            Time::_time += Time::_deltaTime;
            Time::_levelLoadTime = Time::_time;
            // A level's steps then fall on the same frames, and its fixed clock keeps the same
            // distance to the frame clock, however the screens before it ran: inputs kept by
            // frame replay on the same steps at the same level time.
            _accumulator = 0.0;
            Time::_fixedTime = Time::_time - Time::_deltaTime;
        }
        ActivateScene(scene);
        if (!_kept.empty()) SaveKeptStates(scene);
        if (!_activeScene) _activeScene = &scene;
        op->_done = true;
        op->_progress = 1.0f;
        _sceneOps.erase(_sceneOps.begin());
        SceneLoadedEvent.Invoke(scene, op->_mode);
    }
}

// --- reloads that keep ------------------------------------------------------------------------

Scene* Runtime::ActivatedScene(std::string_view name) const {
    for (auto& s : _scenes)
        if (!s->_persistent && s->_activated && !s->_unloading && s->_name == name) return s.get();
    return nullptr;
}

Runtime::KeptStamp Runtime::StampOf(const GameObject& go) {
    return {go._transform._version, go._tagVersion, go._components.size(), go._transform._children.size(), go._layer,
            go._activeSelf};
}

void Runtime::KeepOnReload(GameObject& go, uint64_t key, bool restore) {
    Scene* scene = go._scene;
    if (!scene || scene->_persistent) return;
    KeptObject& kept = KeptIn(*scene, key).objects.emplace_back();
    kept.object = Handle<GameObject>(&go);
    kept.stamp = StampOf(go);
    kept.restore = restore;
    // Taken now when its scene plays already; else once it has been activated, so that what
    // comes back is the state after Awake, which a kept object never runs again.
    if (restore && scene->_activated) SaveKeptStates(*scene);
}

Runtime::KeptGroup& Runtime::KeptIn(Scene& scene, uint64_t key) {
    auto it = std::find_if(_kept.rbegin(), _kept.rend(), [&](const KeptGroup& g) { return g.key == key && g.scene == &scene; });
    if (it != _kept.rend()) return *it;
    KeptGroup& group = _kept.emplace_back(KeptGroup{key, &scene, {}, 0});
    // A rebuild keeps as many as the scene it takes them from.
    if (_reuseFrom)
        for (const KeptGroup& g : _kept)
            if (g.key == key && g.scene == _reuseFrom) group.objects.reserve(g.objects.size());
    return group;
}

void Runtime::SaveKeptStates(const Scene& scene) {
    for (KeptGroup& group : _kept) {
        if (group.scene != &scene) continue;
        for (KeptObject& kept : group.objects) {
            GameObject* root = kept.object.Get();
            if (!kept.restore || kept.saved || !root) continue;
            kept.saved = true;
            kept.states.clear();
            kept.enabled.clear();
            _treeScratch.push_back(&root->_transform);
            while (!_treeScratch.empty()) {
                Transform* t = _treeScratch.back();
                _treeScratch.pop_back();
                GameObject& go = *t->_gameObject;
                kept.states.push_back({Handle<GameObject>(&go), t->_localPosition, t->_localScale, t->_localRotation,
                                       go._tagVersion, static_cast<uint32_t>(go._components.size()),
                                       static_cast<uint32_t>(t->_children.size()), go._layer, go._activeSelf});
                for (const auto& c : go._components) kept.enabled.push_back(c->_enabled);
                _treeScratch.insert(_treeScratch.end(), t->_children.rbegin(), t->_children.rend());
            }
        }
    }
}

bool Runtime::RestoreKept(KeptObject& kept) {
    if (!kept.saved) return false;
    for (const KeptState& s : kept.states) {
        const GameObject* go = s.object.Get();
        if (!go || go->_destroyQueued || go->_scene != _reuseFrom || go->_components.size() != s.components ||
            go->_transform._children.size() != s.children || go->_tagVersion != s.tagVersion || go->_layer != s.layer)
            return false;
    }
    // Parents first, as they were saved; only what differs is set, so the rest reports nothing.
    size_t bit = 0;
    for (const KeptState& s : kept.states) {
        GameObject& go = *s.object.Get();
        Transform& t = go._transform;
        // Put back as saved, bit for bit: the setters would normalise the rotation once more.
        if (t._localPosition != s.position || t._localRotation != s.rotation || t._localScale != s.scale) {
            t._localPosition = s.position;
            t._localRotation = s.rotation;
            t._localScale = s.scale;
            t.MarkDirty();
        }
        if (go._activeSelf != s.active) go.SetActive(s.active);
        // By count as saved: a callback above may have added components of its own.
        for (uint32_t i = 0; i < s.components; ++i, ++bit)
            if (i < go._components.size() && go._components[i]->_enabled != (kept.enabled[bit] != 0))
                go._components[i]->SetEnabled(kept.enabled[bit] != 0);
    }
    return true;
}

GameObject* Runtime::NextKept(uint64_t key, bool& restore) {
    if (!_reuseFrom || _buildingScenes.empty()) return nullptr;
    auto it = std::find_if(_kept.begin(), _kept.end(), [&](const KeptGroup& g) { return g.key == key && g.scene == _reuseFrom; });
    if (it == _kept.end() || it->next >= it->objects.size()) return nullptr;
    KeptObject& kept = it->objects[it->next++];
    GameObject* go = kept.object.Get();
    restore = kept.restore;
    _lastKept = &kept;
    if (!go || go->_destroyQueued || go->_scene != _reuseFrom) return nullptr;
    if (kept.restore) return RestoreKept(kept) ? go : nullptr;
    // Anything play changed since it was kept (moved, retagged, switched off, given or
    // stripped of components or children) is built again.
    return StampOf(*go) == kept.stamp ? go : nullptr;
}

bool Runtime::MoveKept(GameObject& go, GameObject* parent, uint64_t key, bool restore) {
    Scene& into = *_buildingScenes.back();
    if (parent && parent->_scene != &into) return false;
    Transform& t = go._transform;
    Transform* oldParent = t._parent;
    // Its world pose and whether it is active must come out as they were: the new parent
    // stands where the old one stood.
    // A level's platforms all go from one parent to one: the poses are compared once for as
    // long as neither parent moves.
    Transform* newParent = parent ? &parent->_transform : nullptr;
    const ParentPair pair{oldParent, oldParent ? oldParent->_version : 0u, newParent, newParent ? newParent->_version : 0u};
    if (!(pair == _lastParents)) {
        const glm::mat4 identity(1.0f);
        const glm::mat4& before = oldParent ? oldParent->LocalToWorldMatrix() : identity;
        const glm::mat4& after = newParent ? newParent->LocalToWorldMatrix() : identity;
        if (before != after) return false;
        _lastParents = pair;
    }
    const bool wasActive = !oldParent || oldParent->_gameObject->ActiveInHierarchy();
    const bool nowActive = !parent || parent->ActiveInHierarchy();
    if (wasActive != nowActive) return false;
    // The old parent's and scene's lists are mended once, when the build ends.
    if (oldParent) {
        if (std::find(_reuseParents.begin(), _reuseParents.end(), oldParent) == _reuseParents.end())
            _reuseParents.push_back(oldParent);
    } else {
        _reuseRoots = true;
    }
    _keptMoved.push_back(&go);
    go._keptAwake = true;
    t._parent = parent ? &parent->_transform : nullptr;
    if (parent)
        parent->_transform._children.push_back(&t);
    else
        into._roots.push_back(&go);
    _treeScratch.push_back(&t);
    while (!_treeScratch.empty()) {
        Transform* x = _treeScratch.back();
        _treeScratch.pop_back();
        x->_gameObject->_scene = &into;
        _treeScratch.insert(_treeScratch.end(), x->_children.begin(), x->_children.end());
    }
    _reusedObjects = true;
    KeepOnReload(go, key, restore);
    // Put back as saved, and nothing runs Awake on it again: what was saved holds.
    if (restore && _lastKept && _lastKept->saved) {
        KeptObject& now = KeptIn(into, key).objects.back();
        now.states.swap(_lastKept->states);
        now.enabled.swap(_lastKept->enabled);
        now.saved = true;
    }
    _lastKept = nullptr;
    return true;
}

bool Runtime::ReuseAllKept(uint64_t key, const std::function<bool(GameObject&)>& fresh) {
    if (!_reuseFrom || _buildingScenes.empty()) return false;
    auto it = std::find_if(_kept.begin(), _kept.end(), [&](const KeptGroup& g) { return g.key == key && g.scene == _reuseFrom; });
    if (it == _kept.end() || it->objects.empty()) return false;
    const size_t count = it->objects.size();
    // Every one is looked at (and put back) before any moves: a refusal leaves all of them to
    // the old scene, and the builder builds them all again.
    _keptScratch.clear();
    for (size_t i = 0; i < count; ++i) {
        bool restore = false;
        GameObject* go = NextKept(key, restore);
        if (!go || !fresh(*go)) {
            _keptScratch.clear();
            return false;
        }
        _keptScratch.push_back(go);
    }
    // Roots stand where roots stood, so none is refused now; each keeps what it saved. The new
    // scene's group is made first: `from` must not move while they go.
    KeptIn(*_buildingScenes.back(), key);
    KeptGroup& from = *std::find_if(_kept.begin(), _kept.end(), [&](const KeptGroup& g) { return g.key == key && g.scene == _reuseFrom; });
    for (size_t i = 0; i < _keptScratch.size(); ++i) {
        _lastKept = &from.objects[i];
        MoveKept(*_keptScratch[i], nullptr, key, from.objects[i].restore);
    }
    _keptScratch.clear();
    return true;
}

void Runtime::FinishReuse(Scene& into) {
    Scene* from = _reuseFrom;
    _reuseFrom = nullptr;
    _lastParents = {};
    _lastKept = nullptr;
    if (!from || !_reusedObjects) return;
    for (Transform* p : _reuseParents) std::erase_if(p->_children, [p](const Transform* c) { return c->_parent != p; });
    _reuseParents.clear();
    if (_reuseRoots) std::erase_if(from->_roots, [from](const GameObject* g) { return g->_scene != from; });
    _reuseRoots = false;
    // Ownership follows in one pass; the objects keep their order among themselves.
    auto& objects = from->_objects;
    size_t kept = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->_scene == &into) {
            into._objects.push_back(std::move(objects[i]));
            continue;
        }
        if (kept != i) objects[kept] = std::move(objects[i]);
        ++kept;
    }
    objects.resize(kept);
    _reusedObjects = false;
}

// --- application ---------------------------------------------------------------------------

void Runtime::ForEachActiveComponent(uint32_t phase, const std::function<void(Component&)>& f) {
    std::vector<Handle<Component>> targets;
    for (auto& s : _scenes) {
        if (!s->_activated) continue;
        for (auto& go : s->_objects)
            for (auto& c : go->_components)
                if ((c->_phases & phase) && c->_live) targets.emplace_back(c.get());
    }
    for (auto& h : targets)
        if (Component* c = h.Get()) f(*c);
}

void Runtime::SetApplicationPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    ForEachActiveComponent(kPhaseApplicationPause, [&](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::Quit() {
    if (_quitDone) return;
    _quitDone = true;
    ForEachActiveComponent(kPhaseApplicationQuit, [](Component& c) { c.OnApplicationQuit(); });
    while (_scenes.size() > 1) UnloadSceneNow(*_scenes.back());
    UnloadSceneNow(*_scenes.front());
    _routines.Clear();
}

size_t Runtime::ObjectCount() const {
    size_t n = 0;
    for (auto& s : _scenes) n += s->_objects.size();
    return n;
}

}  // namespace zorbin
