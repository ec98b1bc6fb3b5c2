/*
 * Cuts an outline into convex polygons small enough for Box2D. The ring is first cleaned of
 * repeated and straight-line points and turned counter-clockwise, because the convexity, ear and
 * merge tests all read a positive cross product as a left turn. A convex ring is then emitted
 * whole or as a fan; any other is cut into triangles, which are merged in pairs until no pair
 * fits. Pieces reach the caller's vector only after the last check that can fail.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace zorbin {

namespace {

using Ring = std::vector<glm::vec2>;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Positive for counter-clockwise rings: the unit square (0,0), (1,0), (1,1), (0,1) gives 1, and
// the same points reversed give -1.
float SignedArea(const Ring& r) {
    float a = 0.0f;
    for (size_t i = 0; i < r.size(); ++i) a += Cross(r[i], r[(i + 1) % r.size()]);
    return 0.5f * a;
}

// Turn at vertex i, scaled to be comparable across sizes: > 0 left (convex for CCW).
float Turn(const Ring& r, size_t i) {
    const size_t n = r.size();
    const glm::vec2 a = r[(i + n - 1) % n], b = r[i], c = r[(i + 1) % n];
    const glm::vec2 e1 = b - a, e2 = c - b;
    const float scale = std::sqrt((e1.x * e1.x + e1.y * e1.y) * (e2.x * e2.x + e2.y * e2.y));
    return scale > 0.0f ? Cross(e1, e2) / scale : 0.0f;
}

// Compared with Turn, which is the sine of the turning angle, so the same tolerance fits tiny and
// huge outlines.
constexpr float kCollinear = 1e-6f;

bool IsConvex(const Ring& r) {
    for (size_t i = 0; i < r.size(); ++i)
        if (Turn(r, i) < -kCollinear) return false;
    return true;
}

// Each removal gives the neighbours new edges, so the scan restarts after it. Duplicates go first
// because Turn reports 0 for a zero-length edge. A spike that folds straight back also has sine 0
// and is removed. Fewer than three points may remain; the caller checks.
void DropDuplicatesAndCollinear(Ring& r) {
    bool changed = true;
    while (changed && r.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < r.size(); ++i) {
            const glm::vec2 d = r[i] - r[(i + 1) % r.size()];
            if (d.x * d.x + d.y * d.y < 1e-12f) {
                r.erase(r.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
        if (changed) continue;
        for (size_t i = 0; i < r.size(); ++i) {
            if (std::abs(Turn(r, i)) <= kCollinear) {
                r.erase(r.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Cuts off one convex corner at a time when no other vertex lies in its triangle. On failure
// `triangles` may already hold some output, so callers must discard it.
bool EarClip(const Ring& r, std::vector<Ring>& triangles) {
    std::vector<size_t> idx(r.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    while (idx.size() > 3) {
        bool clipped = false;
        const size_t n = idx.size();
        for (size_t k = 0; k < n && !clipped; ++k) {
            const glm::vec2 a = r[idx[(k + n - 1) % n]], b = r[idx[k]], c = r[idx[(k + 1) % n]];
            if (Cross(b - a, c - b) <= 0.0f) continue;  // reflex
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == k || j == (k + 1) % n || j == (k + n - 1) % n) continue;
                const glm::vec2 p = r[idx[j]];
                // An outline may touch itself at a vertex; a copy of a corner must not count as a
                // point inside the triangle.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<long>(k));
            clipped = true;
        }
        if (!clipped) return false;  // no ear: the outline crosses itself
    }
    const glm::vec2 a = r[idx[0]], b = r[idx[1]], c = r[idx[2]];
    if (Cross(b - a, c - b) <= 0.0f) return false;
    triangles.push_back({a, b, c});
    return true;
}

// Joins two pieces over a shared edge when the result stays convex and small enough.
bool TryMerge(const Ring& a, const Ring& b, Ring& merged) {
    for (size_t i = 0; i < a.size(); ++i) {
        const glm::vec2 p = a[i], q = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            // Both rings are counter-clockwise, so a shared edge runs p to q in one and q to p in
            // the other. Exact comparison works because pieces carry unchanged copies of the
            // ring's points.
            if (b[j] != q || b[(j + 1) % b.size()] != p) continue;
            // The two ends of the shared edge are counted twice: two triangles make 3 + 3 - 2 = 4
            // points.
            if (a.size() + b.size() - 2 > static_cast<size_t>(ColliderShape::kMaxPoints)) return false;
            merged.clear();
            for (size_t k = 0; k < a.size(); ++k) merged.push_back(a[(i + 1 + k) % a.size()]);  // q .. p
            for (size_t k = 2; k < b.size(); ++k) merged.push_back(b[(j + k) % b.size()]);
            return IsConvex(merged);
        }
    }
    return false;
}

void Emit(const Ring& r, std::vector<ColliderShape>& out) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.count = static_cast<int>(r.size());
    std::copy(r.begin(), r.end(), s.points.begin());
    out.push_back(s);
}

}  // namespace

bool ConvexDecomposition::Decompose(std::span<const glm::vec2> outline, std::vector<ColliderShape>& pieces) {
    Ring ring(outline.begin(), outline.end());
    // A NaN would slip through the area test below, since comparisons with it are false.
    for (const glm::vec2& p : ring)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    DropDuplicatesAndCollinear(ring);
    if (ring.size() < 3) return false;
    const float area = SignedArea(ring);
    if (std::abs(area) < 1e-9f) return false;
    if (area < 0.0f) std::reverse(ring.begin(), ring.end());

    constexpr size_t kMax = ColliderShape::kMaxPoints;
    if (IsConvex(ring)) {
        if (ring.size() <= kMax) {
            Emit(ring, pieces);
            return true;
        }
        // Fan from vertex 0; neighbouring pieces share the edge back to it.
        for (size_t k = 1; k + 1 < ring.size(); k += kMax - 2) {
            // Each piece holds vertex 0 and up to seven consecutive points, and the next starts on
            // the last of them. With 12 points the pieces are 0, 1..7 and 0, 7..11.
            Ring piece{ring[0]};
            for (size_t j = k; j < std::min(ring.size(), k + kMax - 1); ++j) piece.push_back(ring[j]);
            Emit(piece, pieces);
        }
        return true;
    }

    std::vector<Ring> parts;
    if (!EarClip(ring, parts)) return false;
    Ring merged;
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < parts.size() && !again; ++i) {
            for (size_t j = i + 1; j < parts.size() && !again; ++j) {
                if (!TryMerge(parts[i], parts[j], merged)) continue;
                // j is greater than i, so erasing j leaves i in place. The search then restarts,
                // as the larger piece may fit others.
                parts[i] = merged;
                parts.erase(parts.begin() + static_cast<long>(j));
                again = true;
            }
        }
    }
    for (const Ring& p : parts) Emit(p, pieces);
    return true;
}

}  // namespace zorbin
