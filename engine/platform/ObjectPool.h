#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zorbin {

class GameObject;
class Prefab;
class Runtime;
class Transform;

// Reuses instances of object templates. A recycled object is deactivated and handed out
// again by the next Spawn of the same template, so OnDisable/OnEnable mark each reuse.
// Pools are keyed by the template's address: use templates that outlive their instances
// (those of Prefab::Register do). The pools are a service of the runtime and end with it;
// instances destroyed with their scene simply leave their pool.
class ObjectPool final {
public:
    // Takes an idle instance of `prefab`, or builds one when none is left. The object is
    // placed (under `parent`, world position and rotation) before it is activated, so
    // OnEnable sees where it is. Null for an empty template.
    static GameObject* Spawn(const Prefab& prefab, const glm::vec3& position,
                             const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                             Transform* parent = nullptr);
    // Deactivates `object` and keeps it for the next Spawn of its template. An object that
    // did not come from the pool is destroyed instead; recycling twice is harmless.
    static void Recycle(GameObject& object);
    // Builds `count` idle instances up front (under `parent`, never awoken until spawned),
    // so spawning up to that many at once allocates nothing.
    static void Preallocate(const Prefab& prefab, int count, Transform* parent = nullptr);

    // Idle instances of `prefab` ready to be spawned, and all live instances it has made.
    static int IdleCount(const Prefab& prefab);
    static int InstanceCount(const Prefab& prefab);

    // Part of InstallEngineServices.
    static void InstallService(Runtime& runtime);
};

}  // namespace zorbin
