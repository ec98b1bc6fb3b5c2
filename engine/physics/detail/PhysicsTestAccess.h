#pragma once

#include <cstddef>

#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace zorbin {

// What the physics tests may see of the internals, and nothing else.
struct PhysicsTestAccess {
    // Bodies in the current runtime's Box2D world (the shared static body included).
    static size_t BodyCount() { return Physics2D::World().BodyCount(); }
};

}  // namespace zorbin
