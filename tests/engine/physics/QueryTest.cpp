/*
 * Checks the Physics2D queries (rays, circle casts and circle overlaps) against shapes whose hit
 * points can be worked out by hand. No test here advances the simulation: objects are created and
 * queried at once, so the queries themselves must see fresh colliders and changed settings. The
 * cases cover hit data, ordering by distance, full buffers, layer masks, triggers, starts inside a
 * shape and colliders made of several fixtures.
 */
#include <array>
#include <cmath>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace zorbin::test {
namespace {

class QueryTest : public PhysicsScene {};

void ExpectVec(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(QueryTest, RaycastReportsTheNearestSurface) {
    GameObject& box = StaticBox("box", {0.0f, -0.5f}, {2.0f, 1.0f});
    // The direction has length 2, yet distance comes back in world units and fraction is relative
    // to the maximum distance: 5 / 10 = 0.5.
    const RaycastHit2D hit = Physics2D::Raycast({0.5f, 5.0f}, {0.0f, -2.0f}, 10.0f);
    // Ends the test on a miss, because the next line dereferences hit.collider.
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->GetGameObject(), &box);
    ExpectVec(hit.point, {0.5f, 0.0f});
    ExpectVec(hit.normal, {0.0f, 1.0f});
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.5f, 1e-5f);
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 5.0f}, {0.0f, -1.0f}, 4.9f));  // too short
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 5.0f}, {0.0f, 1.0f}));         // wrong way
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 5.0f}, {0.0f, 0.0f}));         // no direction
}

TEST_F(QueryTest, CastsAreOrderedByDistanceAndKeepTheNearestWhenTheBufferIsFull) {
    StaticBox("top", {0.0f, 3.0f}, {1.0f, 0.2f});
    StaticBox("middle", {0.0f, 2.0f}, {1.0f, 0.2f});
    StaticBox("bottom", {0.0f, 1.0f}, {1.0f, 0.2f});
    // Created out of order on purpose: the broad phase's order is not the distance order.
    std::array<RaycastHit2D, 8> hits;
    const int n = Physics2D::RaycastNonAlloc({0.0f, -1.0f}, {0.0f, 1.0f}, hits, 10.0f);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider->GetGameObject().Name(), "bottom");
    EXPECT_EQ(hits[1].collider->GetGameObject().Name(), "middle");
    EXPECT_EQ(hits[2].collider->GetGameObject().Name(), "top");
    // The lower face of the bottom box is at 1 - 0.1 = 0.9, which is 1.9 above the start at y =
    // -1.
    EXPECT_NEAR(hits[0].distance, 1.9f, 1e-4f);
    ExpectVec(hits[0].normal, {0.0f, -1.0f});

    // Three boxes are in reach but only two fit; the nearest two have to be kept, not the first
    // two found.
    std::array<RaycastHit2D, 2> two;
    ASSERT_EQ(Physics2D::CircleCastNonAlloc({0.0f, -1.0f}, 0.1f, {0.0f, 1.0f}, two, 10.0f), 2);
    EXPECT_EQ(two[0].collider->GetGameObject().Name(), "bottom");
    EXPECT_EQ(two[1].collider->GetGameObject().Name(), "middle");
    // An empty buffer is allowed and yields 0.
    EXPECT_EQ(Physics2D::RaycastNonAlloc({0.0f, -1.0f}, {0.0f, 1.0f}, std::span<RaycastHit2D>{}, 10.0f), 0);
}

TEST_F(QueryTest, LayerMasksAndTriggersFilterQueries) {
    StaticBox("near", {0.0f, 1.0f}, {1.0f, 0.2f}).SetLayer(3);
    GameObject& trigger = StaticBox("trigger", {0.0f, 2.0f}, {1.0f, 0.2f});
    // The trigger still counts as a hit until SetQueriesHitTriggers(false) is called further down.
    trigger.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    StaticBox("far", {0.0f, 3.0f}, {1.0f, 0.2f}).SetLayer(5);
    const glm::vec2 from{0.0f, 0.0f}, up{0.0f, 1.0f};
    EXPECT_EQ(Physics2D::Raycast(from, up).collider->GetGameObject().Name(), "near");
    // A set mask bit admits its layer, so ~(1u << 3) means every layer but 3 and the ray passes
    // through the near box.
    EXPECT_EQ(Physics2D::Raycast(from, up, Physics2D::kInfinity, ~(1u << 3)).collider->GetGameObject().Name(), "trigger");
    EXPECT_EQ(Physics2D::Raycast(from, up, Physics2D::kInfinity, 1u << 5).collider->GetGameObject().Name(), "far");
    EXPECT_FALSE(Physics2D::Raycast(from, up, Physics2D::kInfinity, 1u << 7));
    // This is a setting shared by the queries, not an argument of one call, so it governs the
    // raycast and the overlap after it.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Raycast(from, up, Physics2D::kInfinity, ~(1u << 3)).collider->GetGameObject().Name(), "far");
    Collider2D* found[4];
    // The circle spans y from 1.5 to 2.5 and reaches only the trigger, so leaving triggers out
    // leaves nothing to report.
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0.0f, 2.0f}, 0.5f, found), 0);
}

// A circle cast from above a box, straight down (the ground check of a runner).
struct CircleCastCase {
    const char* name;
    glm::vec2 origin;
    float radius;
    glm::vec2 point;
    glm::vec2 normal;
    float distance;
};

class CircleCastTest : public PhysicsScene, public ::testing::WithParamInterface<CircleCastCase> {};

TEST_P(CircleCastTest, HitsTheBoxFromAbove) {
    const CircleCastCase& c = GetParam();
    StaticBox("box", {0.0f, -0.5f}, {2.0f, 1.0f});  // top at y = 0, corners at x = +-1
    std::array<RaycastHit2D, 4> hits;
    // The maximum distance is 2, which is why the expected fraction below is distance / 2.
    ASSERT_EQ(Physics2D::CircleCastNonAlloc(c.origin, c.radius, {0.0f, -1.0f}, hits, 2.0f), 1);
    ExpectVec(hits[0].point, c.point);
    ExpectVec(hits[0].normal, c.normal);
    EXPECT_NEAR(hits[0].distance, c.distance, 1e-4f);
    EXPECT_NEAR(hits[0].fraction, c.distance / 2.0f, 1e-4f);
    // The centroid is the circle's centre at impact, the origin moved down by the distance, and
    // not the contact point.
    ExpectVec(hits[0].centroid, c.origin + glm::vec2(0.0f, -c.distance));
}

// About 0.7071, the size of both components of a unit vector at 45 degrees.
const float kDiagonal = std::sqrt(0.5f);

// OnTheCorner in numbers: the centre starts at x = 1.3536, which is 0.3536 beyond the corner, so a
// radius of 0.5 touches the vertex when the centre is 0.3536 high, after a travel of 1 - 0.3536 =
// 0.6464. RayOnTheFace uses radius 0, where the cast has to behave like a ray.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircleCastTest,
    ::testing::Values(
        CircleCastCase{"OnTheFace", {0.3f, 1.0f}, 0.5f, {0.3f, 0.0f}, {0.0f, 1.0f}, 0.5f},
        // Past the corner: the circle meets the corner vertex, normal from it to the centre.
        CircleCastCase{"OnTheCorner", {1.0f + 0.5f * kDiagonal, 1.0f}, 0.5f, {1.0f, 0.0f}, {kDiagonal, kDiagonal},
                       1.0f - 0.5f * kDiagonal},
        // Starting inside: fraction 0, the nearest surface point, the way out.
        CircleCastCase{"StartsOverlappingTheFace", {0.2f, 0.05f}, 0.075f, {0.2f, 0.0f}, {0.0f, 1.0f}, 0.0f},
        CircleCastCase{"StartsWithTheCentreInside", {0.2f, -0.1f}, 0.075f, {0.2f, 0.0f}, {0.0f, 1.0f}, 0.0f},
        CircleCastCase{"RayOnTheFace", {-0.4f, 1.0f}, 0.0f, {-0.4f, 0.0f}, {0.0f, 1.0f}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, CastsAgainstCirclesAndEdges) {
    GameObject& ball = GameObject::Create("ball");
    ball.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    RaycastHit2D hit = Physics2D::CircleCast({0.0f, 0.0f}, 0.5f, {1.0f, 0.0f});
    ASSERT_TRUE(hit);
    // The centres are 3 apart; taking off both radii of 0.5 leaves 2.
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    ExpectVec(hit.point, {2.5f, 0.0f});
    ExpectVec(hit.normal, {-1.0f, 0.0f});

    GameObject& line = GameObject::Create("line");
    line.AddComponent<EdgeCollider2D>().SetPoints({{-5.0f, 2.0f}, {0.0f, 2.0f}, {5.0f, 3.0f}});
    hit = Physics2D::Raycast({-1.0f, 0.0f}, {0.0f, 1.0f});  // edges block from both sides
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "line");
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    ExpectVec(hit.normal, {0.0f, -1.0f});
    // From above, the same edge reports the opposite normal: it points to the side the ray came
    // from.
    hit = Physics2D::Raycast({-1.0f, 5.0f}, {0.0f, -1.0f});
    ExpectVec(hit.normal, {0.0f, 1.0f});
    std::array<RaycastHit2D, 4> hits;  // one hit per collider, though it is several fixtures
    EXPECT_EQ(Physics2D::RaycastNonAlloc({-1.0f, 5.0f}, {0.0f, -1.0f}, hits), 1);
}

TEST_F(QueryTest, OverlapCircleReportsEachColliderOnceUpToTheBuffer) {
    // A concave outline is several fixtures but one collider.
    GameObject& ell = GameObject::Create("ell");
    PolygonCollider2D& poly = ell.AddComponent<PolygonCollider2D>();
    poly.SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    // Both boxes overlap the ell near its corner, so the query circle meets three colliders at
    // once.
    StaticBox("a", {0.5f, 0.5f}, {0.4f, 0.4f});
    StaticBox("b", {0.6f, 0.6f}, {0.4f, 0.4f}).SetLayer(6);
    Collider2D* found[4] = {};
    const int n = Physics2D::OverlapCircleNonAlloc({0.5f, 0.5f}, 0.3f, found);
    EXPECT_EQ(n, 3);
    EXPECT_GT(poly.FixtureCount(), 1);
    EXPECT_EQ(std::count(found, found + n, &poly), 1);
    // With room for two, the count stops at 2 instead of reporting all three.
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0.5f, 0.5f}, 0.3f, std::span<Collider2D*>(found, 2)), 2);
    // The mask for layer 6 admits only b, which must then be the first entry.
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0.5f, 0.5f}, 0.3f, found, 1u << 6), 1);
    EXPECT_EQ(found[0]->GetGameObject().Name(), "b");
    // The notch of the L is empty: its arms are 1.5 away from this point.
    EXPECT_EQ(Physics2D::OverlapCircle({2.5f, 2.5f}, 1.45f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({2.5f, 2.5f}, 1.55f), &poly);
}

TEST_F(QueryTest, CastsStartingInsideCanBeSwitchedOff) {
    StaticBox("box", {0.0f, 0.0f}, {2.0f, 2.0f});
    // With the setting untouched, a ray that starts inside a collider hits it at once, at fraction
    // 0.
    EXPECT_FLOAT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}).fraction, 0.0f);
    Physics2D::SetQueriesStartInColliders(false);
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}));
    // Only colliders around the start are skipped; the same box is still hit from outside.
    EXPECT_TRUE(Physics2D::Raycast({-3.0f, 0.0f}, {1.0f, 0.0f}));
}

TEST_F(QueryTest, QueriesSeeCollidersAddedThisFrameAndRotatedObjects) {
    GameObject& plank = GameObject::Create("plank");
    plank.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    plank.GetTransform().SetEulerAngles({0.0f, 0.0f, 45.0f});
    plank.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    plank.AddComponent<BoxCollider2D>().SetSize({1.0f, 0.1f});  // a 2 x 0.1 plank on the diagonal
    const RaycastHit2D hit = Physics2D::Raycast({0.5f, 3.0f}, {0.0f, -1.0f});
    ASSERT_TRUE(hit);
    // The plank's centre line is y = x, so 0.5 at x = 0.5. Half its thickness, measured straight
    // up instead of along the normal, adds 0.05 * sqrt(2), about 0.0707.
    EXPECT_NEAR(hit.point.y, 0.5f + 0.05f * std::sqrt(2.0f), 1e-4f);
    ExpectVec(hit.normal, {-kDiagonal, kDiagonal});
    // The half length of 1 reaches x = 0.707 and the thickness adds 0.035, so the plank ends near
    // x = 0.742.
    EXPECT_FALSE(Physics2D::Raycast({1.2f, 3.0f}, {0.0f, -1.0f}));  // past its end
}

}  // namespace
}  // namespace zorbin::test
