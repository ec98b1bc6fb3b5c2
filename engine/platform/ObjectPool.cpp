/*
 * Keeps a list of game objects per prefab so that spawning can reuse a deactivated instance before
 * it builds another. Build creates an instance and tags its root with a PoolMember holding the
 * pool's index; Recycle reads that tag to find the list the object returns to, and Spawn takes
 * from the back of that list. The lists hold handles whose objects may have died in the meantime,
 * so entries are tested before use.
 */
#include "engine/platform/ObjectPool.h"

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"

namespace zorbin {

namespace {

// Tags an instance with the pool it belongs to; the tag travels with the object, so
// recycling needs no lookup and a second recycle is recognised.
class PoolMember final : public Component {
public:
    // Index into ObjectPoolState::pools. Pools are appended and not removed, so it keeps its
    // meaning; -1 stands for no pool.
    int pool = -1;
    bool idle = false;
};

struct Pool {
    const Prefab* prefab = nullptr;
    std::vector<Handle<GameObject>> idle;
    std::vector<Handle<GameObject>> all;
};

}  // namespace

struct ObjectPoolState {
    std::vector<Pool> pools;
};
ZORBIN_SERVICE_SLOT(ObjectPoolState, service_slot::kObjectPools);

namespace {

using PoolState = ObjectPoolState;

PoolState& State() { return Runtime::Current().Get<ObjectPoolState>(); }

// Compares addresses, so two prefabs with equal content have separate pools.
int FindPool(const PoolState& state, const Prefab& prefab) {
    for (size_t i = 0; i < state.pools.size(); ++i)
        if (state.pools[i].prefab == &prefab) return static_cast<int>(i);
    return -1;
}

int FindOrAddPool(PoolState& state, const Prefab& prefab) {
    int index = FindPool(state, prefab);
    if (index >= 0) return index;
    state.pools.push_back(Pool{&prefab, {}, {}});
    return static_cast<int>(state.pools.size()) - 1;
}

GameObject& Build(PoolState& state, int index, const glm::vec3& position, const glm::quat& rotation,
                  Transform* parent, bool active) {
    Pool& pool = state.pools[static_cast<size_t>(index)];
    Runtime& rt = Runtime::Current();
    rt.BeginConstruction();
    GameObject& root = GameObject::Create(pool.prefab->Name());
    pool.prefab->Build(root);
    auto& member = root.AddComponent<PoolMember>();
    member.pool = index;
    member.idle = !active;
    if (parent) root.GetTransform().SetParent(parent, false);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    // Done before EndConstruction, so an instance built for the idle list is already inactive when
    // its construction ends.
    if (!active) root.SetActive(false);
    rt.EndConstruction();

    // Dead handles leave this list only when a new instance joins it; InstanceCount skips those
    // still there.
    std::erase_if(pool.all, [](const Handle<GameObject>& h) { return !h.IsAlive(); });
    pool.all.emplace_back(&root);
    // Every instance can be idle at once: recycling then never grows the list.
    pool.idle.reserve(pool.all.size());
    return root;
}

}  // namespace

GameObject* ObjectPool::Spawn(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                              Transform* parent) {
    if (!prefab) {
        Log::Warning("ObjectPool: empty template");
        return nullptr;
    }
    PoolState& state = State();
    const int index = FindOrAddPool(state, prefab);
    Pool& pool = state.pools[static_cast<size_t>(index)];
    while (!pool.idle.empty()) {
        GameObject* go = pool.idle.back().Get();
        pool.idle.pop_back();
        // Idle instances die with their scene; skip those (and any queued for destruction).
        if (!go || go->IsDestroying()) continue;
        auto* member = go->GetComponent<PoolMember>();
        // An entry whose object is not marked idle is dropped, so an object in use is not handed
        // out twice.
        if (!member || !member->idle) continue;
        // Cleared before SetActive, so that an OnEnable that recycles the object at once is not
        // taken for a second recycle.
        member->idle = false;
        Transform& t = go->GetTransform();
        // The parent comes before the world pose, so that changing it cannot shift the object from
        // the requested place.
        if (t.Parent() != parent) t.SetParent(parent, false);
        t.SetPositionAndRotation(position, rotation);
        go->SetActive(true);
        return go;
    }
    return &Build(state, index, position, rotation, parent, true);
}

void ObjectPool::Recycle(GameObject& object) {
    if (object.IsDestroying()) return;
    PoolState& state = State();
    auto* member = object.GetComponent<PoolMember>();
    // Without a tag, or with an index that this runtime's pools do not have, there is no list to
    // return the object to.
    if (!member || member->pool < 0 ||
        member->pool >= static_cast<int>(state.pools.size())) {
        Destroy(&object);
        return;
    }
    if (member->idle) return;
    // Marked before SetActive, so a Recycle from OnDisable ends at the check above. Listed only
    // afterwards, so a Spawn from OnDisable cannot take the object while it is being deactivated.
    member->idle = true;
    object.SetActive(false);
    state.pools[static_cast<size_t>(member->pool)].idle.emplace_back(&object);
}

void ObjectPool::Preallocate(const Prefab& prefab, int count, Transform* parent) {
    if (!prefab) {
        Log::Warning("ObjectPool: empty template");
        return;
    }
    PoolState& state = State();
    const int index = FindOrAddPool(state, prefab);
    // A scene that preallocates in Awake does so at every load of the scene, while its idle
    // instances died with the scene before: drop their handles, or the list grows each reload.
    std::erase_if(state.pools[static_cast<size_t>(index)].idle, [](const Handle<GameObject>& h) { return !h.IsAlive(); });
    // Adds to what is already idle: with 2 live idle instances, a count of 3 leaves 5. A count of
    // zero or less builds none.
    for (int i = 0; i < count; ++i) {
        GameObject& go = Build(state, index, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent, false);
        state.pools[static_cast<size_t>(index)].idle.emplace_back(&go);
    }
}

void ObjectPool::InstallService(Runtime& runtime) { runtime.Emplace<ObjectPoolState>(); }

int ObjectPool::IdleCount(const Prefab& prefab) {
    PoolState& state = State();
    // Uses FindPool and not FindOrAddPool, so asking about an unused prefab gives 0 without
    // creating a pool.
    const int index = FindPool(state, prefab);
    if (index < 0) return 0;
    int n = 0;
    for (const auto& h : state.pools[static_cast<size_t>(index)].idle)
        if (GameObject* go = h.Get(); go && !go->IsDestroying()) ++n;
    return n;
}

// Counts idle and active instances together: after preallocating 3 and spawning 1, this gives 3
// and IdleCount gives 2.
int ObjectPool::InstanceCount(const Prefab& prefab) {
    PoolState& state = State();
    const int index = FindPool(state, prefab);
    if (index < 0) return 0;
    int n = 0;
    for (const auto& h : state.pools[static_cast<size_t>(index)].all)
        if (GameObject* go = h.Get(); go && !go->IsDestroying()) ++n;
    return n;
}

}  // namespace zorbin
