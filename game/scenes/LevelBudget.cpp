/*
 * Refuses levels that hold too many objects, reach too far from the origin or pile too many boxes
 * on one point. Check runs these tests in that order, so the box list is built only once the
 * number of entries is known to be bounded. AllBounds makes that list, which serves first at its
 * true size for the extent test and then grown in place for the overlap test. FirstOverCover
 * sweeps the grown boxes along x while CoverCounter tracks how many cover each y.
 */
#include "game/scenes/LevelBudget.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/scenes/LevelSceneBuilder.h"

namespace zorbin {

namespace {

// An axis-aligned box in level space plus the entry it came from, so a failure can name its key
// path. The array name is a string literal, so nothing here owns it.
struct Bounds {
    double x0, y0, x1, y1;
    const char* array;  // nullptr: a single key
    size_t index;
};

std::string PathOf(const Bounds& b) { return b.array ? std::string(b.array) + "[" + std::to_string(b.index) + "]" : "finish"; }

Bounds Around(glm::vec2 pos, glm::vec2 halfSize, const char* array, size_t index) {
    return {static_cast<double>(pos.x) - halfSize.x, static_cast<double>(pos.y) - halfSize.y,
            static_cast<double>(pos.x) + halfSize.x, static_cast<double>(pos.y) + halfSize.y, array, index};
}

Bounds PlatformBounds(const LevelFile::Platform& p, size_t index) {
    // The file gives degrees, while the cosine and sine take radians.
    const double a = static_cast<double>(p.angle) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    if (p.shape == LevelFile::Platform::Shape::Box) {
        const double hx = 0.5 * p.size.x, hy = 0.5 * p.size.y;
        // A rotated box needs half extents that mix both sides. A 4 by 2 box turned by 90 degrees
        // has hx 2 and hy 1, and comes out with half extents 1 and 2.
        const glm::vec2 half{static_cast<float>(std::fabs(c) * hx + std::fabs(s) * hy),
                             static_cast<float>(std::fabs(s) * hx + std::fabs(c) * hy)};
        return Around(p.pos, half, "platforms", index);
    }
    // Starts inside out so that the first point sets all four sides. Without points it would stay
    // that way, which the parser rules out by asking for at least three.
    Bounds b{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, "platforms", index};
    for (const glm::vec2 q : p.points) {
        const double x = p.pos.x + c * q.x - s * q.y, y = p.pos.y + s * q.x + c * q.y;
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
    }
    return b;
}

// Everything the physics gets a shape for.
std::vector<Bounds> AllBounds(const LevelFile& lv) {
    std::vector<Bounds> all;
    // The finish comes first, so it is also the first box tested against the extent. Its null
    // array name makes PathOf print the plain key.
    all.push_back(Around(lv.finish.pos, lv.finish.size * 0.5f, nullptr, 0));
    for (size_t i = 0; i < lv.platforms.size(); ++i) all.push_back(PlatformBounds(lv.platforms[i], i));
    const auto circles = [&](const std::vector<glm::vec2>& at, float radius, const char* array) {
        for (size_t i = 0; i < at.size(); ++i) all.push_back(Around(at[i], {radius, radius}, array, i));
    };
    circles(lv.coins, LevelSceneBuilder::kCoinRadius, "coins");
    circles(lv.crystals, LevelSceneBuilder::kCrystalRadius, "crystals");
    for (size_t i = 0; i < lv.speedUpPickups.size(); ++i) {
        const float r = LevelSceneBuilder::kSpeedUpRadius;
        all.push_back(Around(lv.speedUpPickups[i].pos, {r, r}, "speedUpPickups", i));
    }
    for (size_t i = 0; i < lv.checkpoints.size(); ++i)
        all.push_back(Around(lv.checkpoints[i].pos, lv.checkpoints[i].size * 0.5f, "checkpoints", i));
    for (size_t i = 0; i < lv.areas.size(); ++i) all.push_back(Around(lv.areas[i].pos, lv.areas[i].size * 0.5f, "areas", i));
    for (size_t i = 0; i < lv.switchGates.size(); ++i)
        all.push_back(Around(lv.switchGates[i].pos, lv.switchGates[i].size * 0.5f, "switchGates", i));
    return all;
}

// Range add and overall maximum over the slots of a sorted coordinate list.
class CoverCounter {
public:
    // At least one slot is kept, since _n - 1 would wrap around at zero. Four nodes per slot are
    // enough for the recursive halving below.
    explicit CoverCounter(size_t slots) : _n(std::max<size_t>(slots, 1)), _max(4 * _n, 0), _add(4 * _n, 0) {}
    void Add(size_t lo, size_t hi, int delta) { Add(1, 0, _n - 1, lo, hi, delta); }
    int Max() const { return _max[1]; }

private:
    // Both ends of lo..hi are inclusive. A node lying wholly inside the range records the change
    // in _add and it is not passed down, so a removal must use the same range as its addition to
    // reach the same nodes and cancel it.
    void Add(size_t node, size_t l, size_t r, size_t lo, size_t hi, int delta) {
        if (hi < l || r < lo) return;
        if (lo <= l && r <= hi) {
            _max[node] += delta;
            _add[node] += delta;
            return;
        }
        const size_t m = (l + r) / 2;
        Add(2 * node, l, m, lo, hi, delta);
        Add(2 * node + 1, m + 1, r, lo, hi, delta);
        // The children know nothing of changes recorded on this node, so they are added on top:
        // children at 2 and 1 with 3 recorded here give 5.
        _max[node] = std::max(_max[2 * node], _max[2 * node + 1]) + _add[node];
    }

    size_t _n;
    std::vector<int> _max, _add;
};

// The first box (in sweep order) that makes more than `limit` boxes cover one point. Boxes are
// closed: touching ones overlap, as the physics counts them.
const Bounds* FirstOverCover(const std::vector<Bounds>& boxes, int limit) {
    // Cover along y changes only where some box starts or ends, so those values, sorted and
    // without repeats, are all the slots the counter needs.
    std::vector<double> ys;
    for (const Bounds& b : boxes) ys.insert(ys.end(), {b.y0, b.y1});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // The lookup finds an exact match, because each y passed in is one of the values the list was
    // built from.
    const auto slot = [&](double y) { return static_cast<size_t>(std::lower_bound(ys.begin(), ys.end(), y) - ys.begin()); };
    struct Edge {
        double x;
        bool opens;
        size_t box;
    };
    std::vector<Edge> edges;
    for (size_t i = 0; i < boxes.size(); ++i) edges.insert(edges.end(), {{boxes[i].x0, true, i}, {boxes[i].x1, false, i}});
    // At one x, boxes open before others close, and in the order of the file.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) {
        if (a.x != b.x) return a.x < b.x;
        if (a.opens != b.opens) return a.opens;
        return a.box < b.box;
    });
    CoverCounter cover(ys.size());
    for (const Edge& e : edges) {
        const Bounds& b = boxes[e.box];
        cover.Add(slot(b.y0), slot(b.y1), e.opens ? 1 : -1);
        // Only an opening can raise the cover, so closings need no test. The result points into
        // `boxes` and is good only as long as that vector is alive and unchanged.
        if (e.opens && cover.Max() > limit) return &b;
    }
    return nullptr;
}

}  // namespace

// Both output strings are written only when the result is false.
bool LevelBudget::Check(const LevelFile& lv, std::string& path, std::string& problem) {
    size_t counted = 0;
    const std::pair<const char*, size_t> arrays[] = {
        {"platforms", lv.platforms.size()}, {"coins", lv.coins.size()}, {"crystals", lv.crystals.size()},
        {"checkpoints", lv.checkpoints.size()}, {"areas", lv.areas.size()}, {"switchGates", lv.switchGates.size()},
        {"speedUpPickups", lv.speedUpPickups.size()}, {"tutorialRegions", lv.tutorialRegions.size()},
    };
    for (const auto& [array, size] : arrays) {
        if (counted + size > static_cast<size_t>(kMaxObjects)) {
            // Names the first entry past the limit: with 4990 platforms and 20 coins, 10 places
            // are left and the path is coins[10]. The subtraction cannot wrap, as counted never
            // passes the limit.
            path = std::string(array) + "[" + std::to_string(kMaxObjects - counted) + "]";
            problem = "more than " + std::to_string(kMaxObjects) + " objects in the level";
            return false;
        }
        counted += size;
    }

    const double extent = kMaxExtent;
    // An edge exactly on the extent is still accepted.
    const auto outside = [&](double x0, double y0, double x1, double y1) {
        return x0 < -extent || y0 < -extent || x1 > extent || y1 > extent;
    };
    const std::string e = std::to_string(static_cast<int>(kMaxExtent));
    const std::string beyond = "reaches outside the level's extent (-" + e + " to " + e + " on both axes)";
    if (outside(lv.playerStart.x, lv.playerStart.y, lv.playerStart.x, lv.playerStart.y)) {
        path = "playerStart";
        problem = beyond;
        return false;
    }
    std::vector<Bounds> boxes = AllBounds(lv);
    for (const Bounds& b : boxes) {
        if (outside(b.x0, b.y0, b.x1, b.y1)) {
            path = PathOf(b);
            problem = beyond;
            return false;
        }
    }
    for (size_t i = 0; i < lv.tutorialRegions.size(); ++i) {
        const auto& r = lv.tutorialRegions[i];
        // A region has no height or y of its own, so zeros stand in for the vertical range. The
        // right edge is summed in double to avoid rounding in float.
        if (outside(r.x, 0.0, static_cast<double>(r.x) + r.width, 0.0)) {
            path = "tutorialRegions[" + std::to_string(i) + "]";
            problem = beyond;
            return false;
        }
    }

    // Growing waits until the extent test is done, so the margin does not count against the
    // extent. Two boxes 0.2 apart overlap after it, as each grows by 0.11 towards the other.
    for (Bounds& b : boxes) {
        b.x0 -= kPairMargin, b.y0 -= kPairMargin;
        b.x1 += kPairMargin, b.y1 += kPairMargin;
    }
    if (const Bounds* over = FirstOverCover(boxes, kMaxOverlapping)) {
        path = PathOf(*over);
        problem = "more than " + std::to_string(kMaxOverlapping) + " objects overlap one point";
        return false;
    }
    return true;
}

}  // namespace zorbin
