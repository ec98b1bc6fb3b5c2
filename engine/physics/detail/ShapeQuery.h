#pragma once

// Internal to engine/physics.

#include <box2d/box2d.h>

namespace zorbin {

// Exact circle sweeps and overlaps against one fixture's authored outline (polygons and
// edges without Box2D's skin radius). A radius of 0 sweeps a ray.
class ShapeQuery final {
public:
    struct Hit {
        float distance = 0.0f;
        b2Vec2 point{0.0f, 0.0f};
        b2Vec2 normal{0.0f, 0.0f};
        bool startedInside = false;
    };

    // `direction` is unit length or zero (then only a starting overlap can hit). A circle
    // that starts overlapping the shape hits at distance 0 with the nearest surface point
    // and the normal of the shortest way out.
    static bool Sweep(const b2Fixture& fixture, b2Vec2 origin, float radius, b2Vec2 direction,
                      float maxDistance, Hit& hit);
    // Touching counts as overlapping.
    static bool Overlaps(const b2Fixture& fixture, b2Vec2 center, float radius);
};

}  // namespace zorbin
