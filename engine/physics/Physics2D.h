#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/RaycastHit2D.h"

namespace zorbin {

class Collider2D;
class PhysicsWorld;  // engine/physics/detail/PhysicsWorld.h
ZORBIN_SERVICE_SLOT(PhysicsWorld, service_slot::kPhysicsWorld);

// The 2D physics of the current runtime: settings, the layer collision matrix and the
// queries. Queries write into the caller's buffer and allocate nothing; they test the
// colliders' authored outlines exactly and see every collider whose object's layer is in
// `layerMask`. Casts report at most one hit per collider, nearest first; when the buffer is
// full the farthest hits are dropped.
class Physics2D final {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Casts longer than this are cut to it: beyond it float positions lose the precision
    // the results need.
    static constexpr float kMaxCastDistance = 100000.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // The world of the current runtime, made on first use and again for each new runtime.
    // The runtime's world (a service installed with the engine's services).
    static PhysicsWorld& World() { return Runtime::Current().Get<PhysicsWorld>(); }
    // Part of InstallEngineServices.
    static void InstallService(Runtime& runtime);

    static glm::vec2 Gravity();
    static void SetGravity(glm::vec2 gravity);

    // The matrix is symmetric; by default every layer collides with every layer. It filters
    // contacts and triggers, not queries (those take a mask).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Whether queries report trigger colliders (default true).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Whether casts report colliders they start inside (default true, with fraction 0).
    static bool QueriesStartInColliders();
    static void SetQueriesStartInColliders(bool report);

    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                                uint32_t layerMask = kAllLayers);
    static int RaycastNonAlloc(glm::vec2 origin, glm::vec2 direction, std::span<RaycastHit2D> results,
                               float distance = kInfinity, uint32_t layerMask = kAllLayers);
    // Sweeps a circle of `radius` from `origin` along `direction`.
    static RaycastHit2D CircleCast(glm::vec2 origin, float radius, glm::vec2 direction,
                                   float distance = kInfinity, uint32_t layerMask = kAllLayers);
    static int CircleCastNonAlloc(glm::vec2 origin, float radius, glm::vec2 direction,
                                  std::span<RaycastHit2D> results, float distance = kInfinity,
                                  uint32_t layerMask = kAllLayers);
    // Colliders touching or inside the circle, each once, in the broad phase's order.
    static Collider2D* OverlapCircle(glm::vec2 point, float radius, uint32_t layerMask = kAllLayers);
    static int OverlapCircleNonAlloc(glm::vec2 point, float radius, std::span<Collider2D*> results,
                                     uint32_t layerMask = kAllLayers);

    // One step of `dt` and its callbacks, outside the frame loop (tools, benchmarks).
    static void Simulate(float dt);
};

}  // namespace zorbin
