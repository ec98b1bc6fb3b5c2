/*
 * Runs circle sweeps and overlap tests in the space of the fixture's body. Sweep moves the query
 * in with the inverse body transform, SweepLocal picks a solver by shape type, and Sweep then
 * moves the hit point and normal back out. Distances need no conversion because a body transform
 * only rotates and translates. Circles are solved directly, while polygons and edges share
 * SweepOutline, which treats the moving circle as a point against an outline grown by its radius.
 * No state is kept between calls.
 */
#include "engine/physics/detail/ShapeQuery.h"

#include <cfloat>
#include <cmath>

namespace zorbin {

namespace {

// The centre after travelling t is c + t * d, so t is a distance only while d has unit length.
struct Cast {
    b2Vec2 c;  // origin, shape-local
    b2Vec2 d;  // unit direction or zero, shape-local
    float r;   // cast radius
    float maxDistance;
};

// Projects p onto the line and clamps to the ends. With a = (0,0), b = (4,0), p = (5,3), u is
// 20/16 = 1.25, clamped to 1, which gives (4,0). A zero-length segment yields a instead of
// dividing by zero.
b2Vec2 ClosestOnSegment(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    const b2Vec2 e = b - a;
    const float ee = b2Dot(e, e);
    float u = ee > 0.0f ? b2Dot(p - a, e) / ee : 0.0f;
    u = b2Clamp(u, 0.0f, 1.0f);
    return a + u * e;
}

b2Vec2 Normalized(b2Vec2 v, b2Vec2 fallback) {
    const float len = v.Length();
    return len > FLT_EPSILON ? (1.0f / len) * v : fallback;
}

// Stands in when the centre lies on the surface or circle centre and gives no direction: against
// the motion, or up when there is none, so normals keep unit length.
b2Vec2 AwayFromDirection(b2Vec2 d) { return d.LengthSquared() > 0.0f ? -d : b2Vec2(0.0f, 1.0f); }

// Shrinks the cast to a point, grows the shape to `reach` and solves for the first crossing. A
// shape of radius 1 at (0,0) and a cast of radius 0.5 from (-5,0) along (1,0) give b = -5, disc =
// 2.25 and t = 5 - 1.5 = 3.5, with the hit point at (-1,0).
bool SweepCircleShape(b2Vec2 center, float shapeRadius, const Cast& q, ShapeQuery::Hit& hit) {
    const float reach = shapeRadius + q.r;
    const b2Vec2 m = q.c - center;
    const float mm = b2Dot(m, m);
    // Strict, so a circle that merely touches at the start goes on to the sweep: it hits at 0 when
    // moving inwards and misses when moving away.
    if (mm < reach * reach) {
        hit.startedInside = true;
        hit.distance = 0.0f;
        hit.normal = Normalized(m, AwayFromDirection(q.d));
        hit.point = center + shapeRadius * hit.normal;
        return true;
    }
    const float b = b2Dot(m, q.d);
    if (b >= 0.0f) return false;  // moving away (or not moving)
    const float disc = b * b - (mm - reach * reach);
    if (disc < 0.0f) return false;
    // The smaller root is the entry. Rounding can put it just below zero for a start on the
    // boundary, hence the clamp.
    const float t = b2Max(0.0f, -b - std::sqrt(disc));
    if (t > q.maxDistance) return false;
    const b2Vec2 centroid = q.c + t * q.d;
    hit.distance = t;
    hit.normal = Normalized(centroid - center, -q.d);
    hit.point = center + shapeRadius * hit.normal;
    return true;
}

// Convex outline (CCW, outward unit normals per edge i -> i+1); `solid` is false for a
// two-sided segment given as the 2-point outline {v0, v1} with normals {n, -n}.
bool SweepOutline(const b2Vec2* v, const b2Vec2* n, int count, bool solid, const Cast& q, ShapeQuery::Hit& hit) {
    // s is the signed distance to a face's line, and the centre is inside when no face has it
    // positive. A segment must skip this: its opposite normals both give 0 on its line, even
    // beyond its ends.
    if (solid) {
        float maxS = -FLT_MAX;
        int k = 0;
        for (int i = 0; i < count; ++i) {
            const float s = b2Dot(n[i], q.c - v[i]);
            if (s > maxS) {
                maxS = s;
                k = i;
            }
        }
        if (maxS <= 0.0f) {  // centre inside: leave through the nearest face
            hit.startedInside = true;
            hit.distance = 0.0f;
            hit.normal = n[k];
            // maxS is zero or negative, so this moves outwards. In a box of half size 1 with the
            // centre at (0.5,0), maxS is -0.5 and the point is (1,0).
            hit.point = q.c - maxS * n[k];
            return true;
        }
    }
    float best = FLT_MAX;
    b2Vec2 nearest = v[0];
    for (int i = 0; i < count; ++i) {
        const b2Vec2 p = ClosestOnSegment(q.c, v[i], v[(i + 1) % count]);
        const float dd = b2DistanceSquared(q.c, p);
        if (dd < best) {
            best = dd;
            nearest = p;
        }
    }
    // The centre is outside here, so only the circle's width can overlap. A ray has none.
    if (q.r > 0.0f && best < q.r * q.r) {
        hit.startedInside = true;
        hit.distance = 0.0f;
        hit.normal = Normalized(q.c - nearest, AwayFromDirection(q.d));
        hit.point = nearest;
        return true;
    }
    if (q.d.LengthSquared() == 0.0f) return false;

    // The grown outline consists of faces pushed out by q.r and arcs of radius q.r around the
    // corners. Both loops lower the same bestT, so the earliest entry wins and anything past
    // maxDistance is dropped.
    bool found = false;
    float bestT = q.maxDistance;
    for (int i = 0; i < count; ++i) {
        const float denom = b2Dot(n[i], q.d);
        // Skips faces the cast leaves or runs parallel to, which also keeps the division below
        // away from zero.
        if (denom >= 0.0f) continue;
        const float s = b2Dot(n[i], q.c - v[i]);
        // The face is reached when its distance s has dropped to the radius: s = 5, r = 1 and
        // denom = -1 give t = 4.
        const float t = (q.r - s) / denom;
        if (t < 0.0f || t > bestT) continue;
        const b2Vec2 a = v[i], b = v[(i + 1) % count];
        const b2Vec2 p = q.c + t * q.d - q.r * n[i];
        const b2Vec2 e = b - a;
        // u is scaled by the squared edge length, so the range check needs no division. Contacts
        // beyond either end are left to the corner loop.
        const float u = b2Dot(p - a, e);
        if (u < 0.0f || u > b2Dot(e, e)) continue;
        found = true;
        bestT = t;
        hit.normal = n[i];
        hit.point = p;
    }
    if (q.r > 0.0f) {
        for (int i = 0; i < count; ++i) {
            const b2Vec2 m = q.c - v[i];
            const float b = b2Dot(m, q.d);
            if (b >= 0.0f) continue;
            const float disc = b * b - (b2Dot(m, m) - q.r * q.r);
            if (disc < 0.0f) continue;
            const float t = -b - std::sqrt(disc);
            if (t < 0.0f || t > bestT) continue;
            found = true;
            bestT = t;
            hit.normal = Normalized(q.c + t * q.d - v[i], -q.d);
            hit.point = v[i];
        }
    }
    if (!found) return false;
    hit.startedInside = false;
    hit.distance = bestT;
    return true;
}

bool SweepLocal(const b2Shape& shape, const Cast& q, ShapeQuery::Hit& hit) {
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& c = static_cast<const b2CircleShape&>(shape);
            return SweepCircleShape(c.m_p, c.m_radius, q, hit);
        }
        case b2Shape::e_polygon: {
            const auto& p = static_cast<const b2PolygonShape&>(shape);
            return SweepOutline(p.m_vertices, p.m_normals, p.m_count, true, q, hit);
        }
        case b2Shape::e_edge: {
            const auto& e = static_cast<const b2EdgeShape&>(shape);
            const b2Vec2 v[2] = {e.m_vertex1, e.m_vertex2};
            // The segment becomes two edges back to back, so it can be hit from both sides. From
            // (0,0) to (2,0), side is (0,-1) and the returning edge gets (0,1).
            const b2Vec2 side = Normalized(b2Cross(e.m_vertex2 - e.m_vertex1, 1.0f), b2Vec2(0.0f, 1.0f));
            const b2Vec2 n[2] = {side, -side};
            return SweepOutline(v, n, 2, false, q, hit);
        }
        default:
            return false;  // chains are not built by the colliders
    }
}

}  // namespace

bool ShapeQuery::Sweep(const b2Fixture& fixture, b2Vec2 origin, float radius, b2Vec2 direction, float maxDistance,
                       Hit& hit) {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    // The origin is a point and takes the full inverse transform. The direction takes only the
    // rotation, which keeps its length.
    const Cast q{b2MulT(xf, origin), b2MulT(xf.q, direction), radius, maxDistance};
    // SweepCircleShape sets startedInside only for a starting overlap and relies on this fresh
    // false otherwise. The caller's hit stays untouched on a miss.
    Hit local;
    if (!SweepLocal(*fixture.GetShape(), q, local)) return false;
    hit.distance = local.distance;
    hit.startedInside = local.startedInside;
    hit.point = b2Mul(xf, local.point);
    hit.normal = b2Mul(xf.q, local.normal);
    return true;
}

bool ShapeQuery::Overlaps(const b2Fixture& fixture, b2Vec2 center, float radius) {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    const b2Vec2 c = b2MulT(xf, center);
    const b2Shape& shape = *fixture.GetShape();
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& s = static_cast<const b2CircleShape&>(shape);
            const float reach = s.m_radius + radius;
            return b2DistanceSquared(c, s.m_p) <= reach * reach;
        }
        case b2Shape::e_polygon: {
            const auto& p = static_cast<const b2PolygonShape&>(shape);
            float maxS = -FLT_MAX;
            for (int i = 0; i < p.m_count; ++i) maxS = b2Max(maxS, b2Dot(p.m_normals[i], c - p.m_vertices[i]));
            if (maxS <= 0.0f) return true;
            if (maxS > radius) return false;  // a separating face
            // Between 0 and radius the face test cannot decide near corners. For a box of half
            // size 1, a centre at (1.8,1.8) and radius 1, maxS is 0.8, yet the corner (1,1) is
            // about 1.13 away, so there is no overlap.
            for (int i = 0; i < p.m_count; ++i) {
                const b2Vec2 q = ClosestOnSegment(c, p.m_vertices[i], p.m_vertices[(i + 1) % p.m_count]);
                if (b2DistanceSquared(c, q) <= radius * radius) return true;
            }
            return false;
        }
        case b2Shape::e_edge: {
            const auto& e = static_cast<const b2EdgeShape&>(shape);
            const b2Vec2 q = ClosestOnSegment(c, e.m_vertex1, e.m_vertex2);
            return b2DistanceSquared(c, q) <= radius * radius;
        }
        default:
            return false;
    }
}

}  // namespace zorbin
