/*
 * Cuts a simple outline into triangles by clipping ears. Triangulate finds the winding, links the
 * corners into a counter-clockwise ring, drops repeated and straight corners, sorts the reflex
 * ones into a grid and then walks the ring, emitting one triangle for each ear it unlinks. The
 * steps depend on that order: the grid is built from the cleaned ring, and the ear test reads both
 * the grid and the ring as it shrinks. All working state is local to the call, and only out is
 * changed.
 */
#include "game/art/EarClipper.h"

#include <algorithm>
#include <cmath>

namespace zorbin {

namespace {

// Twice the signed area of o, a, b: positive when the path turns left at a, zero when the three
// lie on a line. Worked in doubles, as the callers compare the result with exactly 0.
double Cross(const glm::dvec2& o, const glm::dvec2& a, const glm::dvec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Reflex corners by cell (compressed rows: the corners of cell k are at first[k]..first[k+1]).
struct ReflexGrid {
    // The start values describe one cell, and cols and rows must stay at least 1 for the clamps in
    // Col and Row to hold.
    glm::dvec2 origin{0.0};
    double cell = 1.0;
    int64_t cols = 1, rows = 1;
    std::vector<int> first, corners;

    // Clamping puts points on or beyond the far edge into the last cell, so a lookup stays inside
    // the table.
    int64_t Col(double x) const { return std::clamp<int64_t>(static_cast<int64_t>(std::floor((x - origin.x) / cell)), 0, cols - 1); }
    int64_t Row(double y) const { return std::clamp<int64_t>(static_cast<int64_t>(std::floor((y - origin.y) / cell)), 0, rows - 1); }
};

}  // namespace

// Corners are handled as int, so the outline must have fewer points than an int can count.
bool EarClipper::Triangulate(std::span<const glm::vec2> outline, std::vector<uint32_t>& out) {
    const size_t n = outline.size();
    if (n < 3) return false;
    // The shoelace sum gives twice the signed area, and its sign tells the winding: positive is
    // counter-clockwise. An outline whose loops cancel out to almost 0 is refused like a flat one.
    double area = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (std::abs(area) < 1e-9) return false;

    std::vector<glm::dvec2> p(n);
    for (size_t i = 0; i < n; ++i) p[i] = glm::dvec2(outline[i]);
    // A counter-clockwise ring over the vertex ids.
    std::vector<int> prev(n), next(n);
    for (size_t i = 0; i < n; ++i) {
        const int here = static_cast<int>(i), after = static_cast<int>((i + 1) % n);
        // A clockwise outline is linked backwards, so from here on a positive turn means a convex
        // corner whichever way the caller listed the points.
        if (area > 0) {
            next[static_cast<size_t>(here)] = after;
            prev[static_cast<size_t>(after)] = here;
        } else {
            prev[static_cast<size_t>(here)] = after;
            next[static_cast<size_t>(after)] = here;
        }
    }
    std::vector<char> removed(n, 0);
    size_t remaining = n;
    // Only the neighbours' links change; v keeps its own prev and next.
    const auto unlink = [&](int v) {
        next[static_cast<size_t>(prev[static_cast<size_t>(v)])] = next[static_cast<size_t>(v)];
        prev[static_cast<size_t>(next[static_cast<size_t>(v)])] = prev[static_cast<size_t>(v)];
        removed[static_cast<size_t>(v)] = 1;
        --remaining;
    };
    const auto turn = [&](int v) {
        return Cross(p[static_cast<size_t>(prev[static_cast<size_t>(v)])], p[static_cast<size_t>(v)],
                     p[static_cast<size_t>(next[static_cast<size_t>(v)])]);
    };

    // Repeated points and straight corners add nothing and can never be clipped.
    int start = 0;
    // Removing a corner gives the one before it a new neighbour and may make that one straight
    // too, so the walk steps back and the full lap starts again from there. With (0,0), (1,0),
    // (2,0), (2,2), (0,2), corner 1 goes and corner 0 is checked anew against corner 2. start
    // moves along so that it still names a corner in the ring.
    for (int v = start, end = start; remaining > 3;) {
        if (p[static_cast<size_t>(v)] == p[static_cast<size_t>(next[static_cast<size_t>(v)])] || turn(v) == 0.0) {
            const int back = prev[static_cast<size_t>(v)];
            unlink(v);
            v = end = start = back;
            continue;
        }
        v = next[static_cast<size_t>(v)];
        if (v == end) break;
    }
    if (remaining < 3) return false;

    ReflexGrid grid;
    glm::dvec2 lo(p[static_cast<size_t>(start)]), hi(lo);
    for (size_t i = 0; i < n; ++i) {
        if (removed[i]) continue;
        lo = glm::min(lo, p[i]);
        hi = glm::max(hi, p[i]);
    }
    const double w = std::max(hi.x - lo.x, 1e-9), h = std::max(hi.y - lo.y, 1e-9);
    grid.origin = lo;
    // Aims at about one corner per cell; the second term keeps a long thin outline from getting
    // far more columns than corners. For 100 x 4 with 100 corners the cell is max(2, 1) = 2,
    // giving 51 x 3 cells.
    grid.cell = std::max({std::sqrt(w * h / static_cast<double>(remaining)), std::max(w, h) / static_cast<double>(remaining), 1e-9});
    grid.cols = std::min<int64_t>(static_cast<int64_t>(w / grid.cell) + 1, 1 << 20);
    grid.rows = std::min<int64_t>(static_cast<int64_t>(h / grid.cell) + 1, 1 << 20);
    // Bounds the table to a size linear in the corners. Doubling the cell heads for a single cell,
    // so the loop ends.
    const int64_t cap = 4 * static_cast<int64_t>(remaining) + 16;
    while (grid.cols * grid.rows > cap) {
        grid.cell *= 2.0;
        grid.cols = static_cast<int64_t>(w / grid.cell) + 1;
        grid.rows = static_cast<int64_t>(h / grid.cell) + 1;
    }
    const auto cellOf = [&](int v) {
        return grid.Row(p[static_cast<size_t>(v)].y) * grid.cols + grid.Col(p[static_cast<size_t>(v)].x);
    };
    // Counting sort. Each cell's count goes one slot up, so the running sum turns counts into
    // starts: 2, 0 and 1 corners give first = 0, 2, 2, 3.
    grid.first.assign(static_cast<size_t>(grid.cols * grid.rows + 1), 0);
    for (size_t i = 0; i < n; ++i)
        if (!removed[i] && turn(static_cast<int>(i)) < 0.0) ++grid.first[static_cast<size_t>(cellOf(static_cast<int>(i)) + 1)];
    for (size_t k = 1; k < grid.first.size(); ++k) grid.first[k] += grid.first[k - 1];
    grid.corners.resize(static_cast<size_t>(grid.first.back()));
    {
        // A copy of the starts is advanced while filling, which leaves first intact for lookups.
        // The test must match the counting pass, or corners would land in another cell's slots.
        std::vector<int> fill(grid.first.begin(), grid.first.end() - 1);
        for (size_t i = 0; i < n; ++i)
            if (!removed[i] && turn(static_cast<int>(i)) < 0.0)
                grid.corners[static_cast<size_t>(fill[static_cast<size_t>(cellOf(static_cast<int>(i)))]++)] = static_cast<int>(i);
    }

    // An ear: a convex corner whose triangle holds no reflex or straight corner (only those can
    // lie inside it); corners only ever get sharper as ears go, so the grid of the corners that
    // were reflex at the start holds every one that can be.
    const auto isEar = [&](int b) {
        const int a = prev[static_cast<size_t>(b)], c = next[static_cast<size_t>(b)];
        const glm::dvec2 pa = p[static_cast<size_t>(a)], pb = p[static_cast<size_t>(b)], pc = p[static_cast<size_t>(c)];
        if (Cross(pa, pb, pc) <= 0.0) return false;
        const glm::dvec2 tlo = glm::min(glm::min(pa, pb), pc), thi = glm::max(glm::max(pa, pb), pc);
        // Every cell the triangle's bounding box touches is searched, so a corner inside the
        // triangle cannot be missed.
        const int64_t c0 = grid.Col(tlo.x), c1 = grid.Col(thi.x), r0 = grid.Row(tlo.y), r1 = grid.Row(thi.y);
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t col = c0; col <= c1; ++col) {
                const size_t k = static_cast<size_t>(r * grid.cols + col);
                for (int i = grid.first[k]; i < grid.first[k + 1]; ++i) {
                    const int v = grid.corners[static_cast<size_t>(i)];
                    if (removed[static_cast<size_t>(v)] || v == a || v == b || v == c) continue;
                    const glm::dvec2 q = p[static_cast<size_t>(v)];
                    if (q.x < tlo.x || q.x > thi.x || q.y < tlo.y || q.y > thi.y) continue;
                    // Points on an edge count as inside. turn(v) is taken from the ring as it is
                    // now, so a corner that was reflex at the start but has become convex no
                    // longer blocks.
                    if (Cross(pa, pb, q) >= 0.0 && Cross(pb, pc, q) >= 0.0 && Cross(pc, pa, q) >= 0.0 && turn(v) <= 0.0)
                        return false;
                }
            }
        return true;
    };

    // out may already hold triangles from earlier calls, so success is judged by growth, not by
    // whether it is empty.
    const size_t before = out.size();
    int ear = start, stop = start;
    while (remaining > 2) {
        const int a = prev[static_cast<size_t>(ear)], c = next[static_cast<size_t>(ear)];
        if (isEar(ear)) {
            // Previous, next, ear reverses the ring's order and so gives the clockwise winding. A
            // counter-clockwise square 0..3 yields 3, 1, 0, skips on to corner 2 and yields 1, 3,
            // 2.
            out.insert(out.end(), {static_cast<uint32_t>(a), static_cast<uint32_t>(c), static_cast<uint32_t>(ear)});
            unlink(ear);
            // Moving on past the next corner keeps the triangles from fanning into slivers.
            ear = stop = next[static_cast<size_t>(c)];
            continue;
        }
        ear = c;
        // A whole lap without an ear. stop is reset after each clip, so giving up takes a full
        // failed round of the ring as it now stands.
        if (ear == stop) {
            // The outline crosses itself (a range's last peak may reach past its end): keep
            // what was clipped and, as the small-shape path does, the last three as they lie.
            if (remaining == 3) {
                const int b = next[static_cast<size_t>(ear)], d = next[static_cast<size_t>(b)];
                out.insert(out.end(), {static_cast<uint32_t>(ear), static_cast<uint32_t>(d), static_cast<uint32_t>(b)});
            }
            break;
        }
    }
    return out.size() > before;
}

}  // namespace zorbin
