#pragma once

// Internal to engine/physics.

#include <array>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>
#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

namespace zorbin {

class Collider2D;

// Box2D's contact listener. It counts touching fixture contacts per pair of colliders (a
// polygon or an edge chain has several fixtures) and turns the changes of those counts into
// enter and exit events when asked. Counting over a window, rather than passing on every
// Box2D begin and end, keeps a fixture rebuilt before a step (a moved static collider, a
// trigger switched on and off) from showing as an exit and an enter.
class ContactTracker final : public b2ContactListener {
public:
    enum class Kind : uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };

    // One transition of a pair. `a` is the collider made first; normal and relative velocity
    // are as seen from `a`'s partner `b` (normal from a towards b, velocity b minus a).
    struct Event {
        Kind kind = Kind::CollisionEnter;
        Handle<Collider2D> a;
        Handle<Collider2D> b;
        glm::vec2 normal{0.0f};
        glm::vec2 relativeVelocity{0.0f};
        int pointCount = 0;
        std::array<ContactPoint2D, 2> points{};  // normals left zero; set per receiver
    };

    ContactTracker();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Appends the enter and exit events since the last call, in the order the pairs first
    // changed (Box2D's contact order, stable for a given scene).
    void Collect(std::vector<Event>& out);
    bool HasChanges() const { return !_changed.empty(); }
    template <typename F>
    void ForEachTouchingPair(F&& f) const {
        for (const Pair& p : _pairs)
            if (p.count > 0) f(*p.a, *p.b);
    }

private:
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        bool sensor;
        int count = 0;
        int startCount = 0;  // count when the window opened
        bool touched = false;
        bool changed = false;
        glm::vec2 normal{0.0f};
        glm::vec2 enterVelocity{0.0f};
        glm::vec2 exitVelocity{0.0f};
        int pointCount = 0;
        std::array<ContactPoint2D, 2> points{};
    };

    Pair& Find(Collider2D* a, Collider2D* b, bool sensor);
    void MarkChanged(Pair& p);

    std::vector<Pair> _pairs;
    std::vector<uint32_t> _changed;
};

}  // namespace zorbin
