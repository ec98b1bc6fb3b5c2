/*
 * Forwards settings and queries to the current runtime's PhysicsWorld and holds no state of its
 * own. Rays and circle casts share one world call, and the forms that return a single result pass
 * a one-element buffer to the same call as the NonAlloc forms.
 */
#include "engine/physics/Physics2D.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace zorbin {

// Must run for a runtime before other calls here, since they all fetch the world from it.
void Physics2D::InstallService(Runtime& runtime) { runtime.Emplace<PhysicsWorld>(runtime); }

glm::vec2 Physics2D::Gravity() { return World().Gravity(); }

void Physics2D::SetGravity(glm::vec2 gravity) { World().SetGravity(gravity); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) { return World().GetIgnoreLayerCollision(layerA, layerB); }

bool Physics2D::QueriesHitTriggers() { return World().QueriesHitTriggers(); }

void Physics2D::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }

bool Physics2D::QueriesStartInColliders() { return World().QueriesStartInColliders(); }

void Physics2D::SetQueriesStartInColliders(bool report) { World().SetQueriesStartInColliders(report); }

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask) {
    RaycastHit2D hit;
    // A ray is a circle cast of radius 0. With room for one hit the nearest is kept, and on a miss
    // `hit` still has its null collider and tests false.
    World().CircleCast(origin, 0.0f, direction, distance, layerMask, std::span<RaycastHit2D>(&hit, 1));
    return hit;
}

int Physics2D::RaycastNonAlloc(glm::vec2 origin, glm::vec2 direction, std::span<RaycastHit2D> results, float distance,
                               uint32_t layerMask) {
    return World().CircleCast(origin, 0.0f, direction, distance, layerMask, results);
}

RaycastHit2D Physics2D::CircleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                                   uint32_t layerMask) {
    RaycastHit2D hit;
    World().CircleCast(origin, radius, direction, distance, layerMask, std::span<RaycastHit2D>(&hit, 1));
    return hit;
}

int Physics2D::CircleCastNonAlloc(glm::vec2 origin, float radius, glm::vec2 direction,
                                  std::span<RaycastHit2D> results, float distance, uint32_t layerMask) {
    return World().CircleCast(origin, radius, direction, distance, layerMask, results);
}

Collider2D* Physics2D::OverlapCircle(glm::vec2 point, float radius, uint32_t layerMask) {
    // Stays null when nothing overlaps. With several overlaps this is the first one reported, not
    // the nearest.
    Collider2D* found = nullptr;
    World().OverlapCircle(point, radius, layerMask, std::span<Collider2D*>(&found, 1));
    return found;
}

int Physics2D::OverlapCircleNonAlloc(glm::vec2 point, float radius, std::span<Collider2D*> results,
                                     uint32_t layerMask) {
    return World().OverlapCircle(point, radius, layerMask, results);
}

void Physics2D::Simulate(float dt) {
    PhysicsWorld& world = World();
    // Callbacks are dispatched after the step has returned, so handlers see its finished result.
    world.Step(dt);
    world.DispatchCallbacks();
}

}  // namespace zorbin
