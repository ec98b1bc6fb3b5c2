/*
 * Feeds outlines to ConvexDecomposition::Decompose and judges the result by its geometry, so a
 * different but valid split still passes. Each Case goes through one parameterized test: unusable
 * outlines must return false and leave no pieces, while usable ones must give counter-clockwise
 * convex pieces whose areas add up to the expected total.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/ConvexDecomposition.h"

namespace zorbin::test {
namespace {

// Shoelace sum: positive for counter-clockwise points, negative for clockwise ones. The unit
// square sums to 2 and halves to 1.
float Area(const ColliderShape& s) {
    float a = 0.0f;
    for (int i = 0; i < s.count; ++i) {
        const glm::vec2 p = s.points[static_cast<size_t>(i)], q = s.points[static_cast<size_t>((i + 1) % s.count)];
        a += p.x * q.y - p.y * q.x;
    }
    return 0.5f * a;
}

// The cross product of each two successive edges must not show a right turn; the small negative
// limit lets collinear points and rounding through.
bool IsConvexCcw(const ColliderShape& s) {
    for (int i = 0; i < s.count; ++i) {
        const glm::vec2 a = s.points[static_cast<size_t>(i)];
        const glm::vec2 b = s.points[static_cast<size_t>((i + 1) % s.count)];
        const glm::vec2 c = s.points[static_cast<size_t>((i + 2) % s.count)];
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-5f) return false;
    }
    return true;
}

std::vector<glm::vec2> Circle(int n) {
    std::vector<glm::vec2> p;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({std::cos(a), std::sin(a)});
    }
    return p;
}

struct Case {
    const char* name;
    std::vector<glm::vec2> outline;
    bool usable;
    float area;
    size_t maxPieces;
};

class ConvexDecompositionTest : public ::testing::TestWithParam<Case> {};

TEST_P(ConvexDecompositionTest, CoversTheOutlineWithConvexPiecesBox2DAccepts) {
    const Case& c = GetParam();
    std::vector<ColliderShape> pieces;
    ASSERT_EQ(ConvexDecomposition::Decompose(c.outline, pieces), c.usable);
    if (!c.usable) {
        EXPECT_TRUE(pieces.empty());
        return;
    }
    float area = 0.0f;
    for (const ColliderShape& s : pieces) {
        EXPECT_GE(s.count, 3);
        EXPECT_LE(s.count, ColliderShape::kMaxPoints);
        EXPECT_TRUE(IsConvexCcw(s));
        area += Area(s);
    }
    // A gap lowers the summed area and an overlap raises it; the tolerance is 0.1% of the expected
    // area.
    EXPECT_NEAR(area, c.area, 1e-3f * c.area);
    EXPECT_LE(pieces.size(), c.maxPieces);
}

// The sixteen-gon's area is 16 triangles of 0.5 * sin(angle); the ell is a 3 x 1 bar plus a 1 x 2
// bar, 5 in all.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexDecompositionTest,
    ::testing::Values(
        Case{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 1.0f, 1},
        Case{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, 1.0f, 1},
        Case{"SixteenGon", Circle(16), true, 16 * 0.5f * std::sin(6.2831853f / 16), 3},
        Case{"ConcaveEll", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, true, 5.0f, 2},
        Case{"CollinearAndRepeatedPoints", {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, true, 4.0f, 1},
        Case{"Bowtie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false, 0.0f, 0},
        Case{"Flat", {{0, 0}, {1, 0}, {2, 0}}, false, 0.0f, 0},
        Case{"TooFewPoints", {{0, 0}, {1, 0}}, false, 0.0f, 0},
        Case{"NotANumber", {{0, 0}, {1, 0}, {NAN, 1}}, false, 0.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorbin::test
