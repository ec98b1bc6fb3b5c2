/*
 * Turns Box2D's begin and end reports into enter and exit events per collider pair. Both callbacks
 * find or make the pair's entry, adjust its count of touching contacts and list it as changed;
 * Collect then compares that count with the one left by the previous call, appends events and
 * drops pairs that no longer touch. The change list refers to entries by index, so entries may be
 * removed only after it has been emptied.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"

namespace zorbin {

namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace

ContactTracker::ContactTracker() {
    _pairs.reserve(256);
    _changed.reserve(256);
}

// The reference lasts only until the next call, which may grow the vector. Callers pass a and b in
// Sequence order, so a pair has one entry whichever fixture Box2D lists first; sensor contacts of
// the same two colliders are counted apart.
ContactTracker::Pair& ContactTracker::Find(Collider2D* a, Collider2D* b, bool sensor) {
    for (Pair& p : _pairs)
        if (p.a == a && p.b == b && p.sensor == sensor) return p;
    Pair& p = _pairs.emplace_back();
    p.a = a;
    p.b = b;
    p.sensor = sensor;
    return p;
}

void ContactTracker::MarkChanged(Pair& p) {
    if (p.changed) return;
    p.changed = true;
    // An index stays valid when _pairs reallocates; a pointer would not.
    _changed.push_back(static_cast<uint32_t>(&p - _pairs.data()));
}

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    const bool swap = ca->Sequence() > cb->Sequence();
    if (swap) {
        std::swap(ca, cb);
        std::swap(fa, fb);
    }
    const bool sensor = fa->IsSensor() || fb->IsSensor();
    Pair& p = Find(ca, cb, sensor);
    if (p.count == 0 && p.startCount == 0 && !p.touched) {
        // The first contact of the pair in this window describes the impact.
        p.enterVelocity = ToGlm(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
        p.pointCount = 0;
        p.normal = {0.0f, 0.0f};
        if (!sensor) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            // Box2D's normal runs from fixture A to fixture B, so it flips when the colliders were
            // swapped.
            const b2Vec2 n = swap ? -wm.normal : wm.normal;
            p.normal = ToGlm(n);
            p.pointCount = contact->GetManifold()->pointCount;
            for (int i = 0; i < p.pointCount; ++i) {
                p.points[static_cast<size_t>(i)].point = ToGlm(wm.points[i]);
                p.points[static_cast<size_t>(i)].separation = wm.separations[i];
            }
        }
    }
    ++p.count;
    p.touched = true;
    MarkChanged(p);
}

void ContactTracker::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    if (ca->Sequence() > cb->Sequence()) {
        std::swap(ca, cb);
        std::swap(fa, fb);
    }
    const bool sensor = fa->IsSensor() || fb->IsSensor();
    Pair& p = Find(ca, cb, sensor);
    if (p.count > 0) --p.count;
    p.exitVelocity = ToGlm(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    MarkChanged(p);
}

void ContactTracker::Collect(std::vector<Event>& out) {
    if (_changed.empty()) return;
    for (uint32_t index : _changed) {
        Pair& p = _pairs[index];
        // With startCount 1, an end and a new begin leave count 1 and report nothing. With
        // startCount 0, a begin and an end leave count 0 but touched set, so both an enter and an
        // exit go out.
        const bool began = p.startCount == 0 && (p.count > 0 || p.touched);
        const bool ended = p.count == 0 && (p.startCount > 0 || p.touched);
        if (began) {
            Event& e = out.emplace_back();
            e.kind = p.sensor ? Kind::TriggerEnter : Kind::CollisionEnter;
            e.a = Handle<Collider2D>(p.a);
            e.b = Handle<Collider2D>(p.b);
            e.normal = p.normal;
            e.relativeVelocity = p.enterVelocity;
            e.pointCount = p.pointCount;
            e.points = p.points;
        }
        if (ended) {
            Event& e = out.emplace_back();
            e.kind = p.sensor ? Kind::TriggerExit : Kind::CollisionExit;
            e.a = Handle<Collider2D>(p.a);
            e.b = Handle<Collider2D>(p.b);
            e.relativeVelocity = p.exitVelocity;
        }
        p.startCount = p.count;
        p.touched = false;
        p.changed = false;
    }
    _changed.clear();
    std::erase_if(_pairs, [](const Pair& p) { return p.count == 0; });
}

}  // namespace zorbin
