/*
 * Checks how a Rigidbody2D moves under gravity, forces, direct moves and changed settings, and how
 * its pose and the object's Transform stay in agreement. Most tests build one or two objects in
 * the shared physics fixture, run a number of fixed steps and compare the result with a value
 * worked out by hand. The step is 0.02 s, so 50 steps are one second. Two tests create backends of
 * their own instead, because they need one world after another: one looks for settings left
 * behind, the other for runs that differ.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/SpringJoint2D.h"

namespace zorbin::test {
namespace {

class BodyTest : public PhysicsScene {};

struct FallCase {
    // Multiplies the world's gravity for this body: 0 leaves it floating and a negative value
    // makes it rise.
    float gravityScale;
};

// WithParamInterface is used and not TestWithParam, because PhysicsScene already brings the gtest
// base class and a second one would be ambiguous.
class FreeFallTest : public PhysicsScene, public ::testing::WithParamInterface<FallCase> {};

// Box2D integrates semi-implicitly: v is exact, y runs ahead of 1/2 g t^2 by 1/2 g dt t.
TEST_P(FreeFallTest, VelocityIsGravityTimesTime) {
    GameObject& go = GameObject::Create("body");
    go.GetTransform().SetPosition({0.0f, 100.0f, 0.0f});
    Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(GetParam().gravityScale);
    const int steps = 50;
    Steps(steps);
    const float t = steps * kStep;
    const float g = -9.81f * GetParam().gravityScale;
    EXPECT_NEAR(rb.Velocity().y, g * t, 1e-4f);
    EXPECT_FLOAT_EQ(rb.Velocity().x, 0.0f);
    const float y = go.GetTransform().Position().y;
    // With scale 1 and t = 1 s the formula gives a fall of 4.905, while the 50 steps add up to
    // 9.81 * 0.0004 * 1275 = 5.003. The difference of 0.098 is the 1/2 g dt t allowed here; at
    // scale 0 just the 1e-4 remains.
    EXPECT_NEAR(y, 100.0f + 0.5f * g * t * t, std::fabs(0.5f * g * kStep * t) + 1e-4f);
    EXPECT_FLOAT_EQ(y, rb.Position().y);  // the body wrote its pose into the Transform
}

INSTANTIATE_TEST_SUITE_P(GravityScales, FreeFallTest,
                         ::testing::Values(FallCase{1.0f}, FallCase{0.0f}, FallCase{2.0f}, FallCase{-0.5f}));

TEST_F(BodyTest, WorldSettingsAreTheDefaultsAndGravityIsWritable) {
    EXPECT_EQ(Physics2D::Gravity(), glm::vec2(0.0f, -9.81f));
    Physics2D::SetGravity({1.0f, 0.0f});
    GameObject& go = GameObject::Create("body");
    Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
    Steps(10);
    // Ten steps of 0.02 s at 1 unit/s^2 give 0.2. A y velocity of zero shows that the whole vector
    // was replaced.
    EXPECT_NEAR(rb.Velocity().x, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(rb.Velocity().y, 0.0f);
}

TEST(PhysicsWorldTest, EveryRuntimeStartsWithAFreshWorld) {
    {
        // The inner block matters: the first backend must be gone before the second is made.
        HeadlessBackend first;
        Physics2D::SetGravity({0.0f, 0.0f});
        Physics2D::IgnoreLayerCollision(3, 4);
        GameObject::Create("box").AddComponent<BoxCollider2D>();
        // Proves that the box can be hit from here, otherwise the miss in the second world would
        // say nothing.
        EXPECT_TRUE(Physics2D::Raycast({0.0f, 5.0f}, {0.0f, -1.0f}));
    }
    HeadlessBackend second;
    EXPECT_EQ(Physics2D::Gravity(), glm::vec2(0.0f, -9.81f));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 5.0f}, {0.0f, -1.0f}));
}

TEST_F(BodyTest, AddForceActsForTheComingStepOnly) {
    Physics2D::SetGravity({0.0f, 0.0f});
    GameObject& go = GameObject::Create("body");
    Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
    rb.SetMass(2.0f);
    int stepsPushed = 0;
    go.AddComponent<FixedAction>([&] {
        // Called from FixedUpdate, so the force is in place for the step that follows. After five
        // steps the action stops pushing but keeps running.
        if (stepsPushed++ < 5) rb.AddForce({4.0f, -1.0f});
    });
    Steps(5);
    // F / m * dt per step.
    EXPECT_NEAR(rb.Velocity().x, 5 * 4.0f / 2.0f * kStep, 1e-5f);
    EXPECT_NEAR(rb.Velocity().y, 5 * -1.0f / 2.0f * kStep, 1e-5f);
    Steps(5);
    // Unchanged from before the last five steps: a force that was not cleared would have doubled
    // it to 0.4.
    EXPECT_NEAR(rb.Velocity().x, 0.2f, 1e-5f);

    rb.AddForce({2.0f, 0.0f}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, so no step is needed: 2 / 2 = 1 is added to the
    // 0.2.
    EXPECT_NEAR(rb.Velocity().x, 1.2f, 1e-5f);
}

TEST_F(BodyTest, MassComesFromDensityUnlessSet) {
    Physics2D::SetGravity({0.0f, 0.0f});
    GameObject& go = GameObject::Create("body");
    Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
    BoxCollider2D& box = go.AddComponent<BoxCollider2D>();
    box.SetSize({2.0f, 1.0f});
    box.SetDensity(3.0f);
    Steps(1);
    // Mass is area times density: 2 * 1 * 3 = 6, and 2 after the density drops to 1.
    EXPECT_NEAR(rb.Mass(), 6.0f, 1e-4f);
    box.SetDensity(1.0f);
    Steps(1);
    EXPECT_NEAR(rb.Mass(), 2.0f, 1e-4f);
    rb.SetMass(1.0f);
    EXPECT_NEAR(rb.Mass(), 1.0f, 1e-6f);
    box.SetSize({4.0f, 4.0f});  // an explicit mass survives shape changes
    Steps(1);
    EXPECT_NEAR(rb.Mass(), 1.0f, 1e-6f);
    rb.SetUseAutoMass(true);
    // Turning automatic mass back on recomputes it without a step, from the size set in the
    // meantime: 4 * 4 * 1 = 16.
    EXPECT_NEAR(rb.Mass(), 16.0f, 1e-3f);
}

TEST_F(BodyTest, KinematicMovePositionArrivesInOneStepAndPushesWhatItMeets) {
    Physics2D::SetGravity({0.0f, 0.0f});
    GameObject& platform = GameObject::Create("platform");
    Rigidbody2D& rb = platform.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    platform.AddComponent<BoxCollider2D>();
    GameObject& ball = Ball("ball", {1.2f, 0.0f});
    float x = 0.0f;
    platform.AddComponent<FixedAction>([&] {
        // The target advances by 0.05 before each step, so it is 0.05 after the first and 1.0
        // after all twenty.
        x += 0.05f;
        rb.MovePosition({x, 0.0f});
    });
    Steps(1);
    EXPECT_NEAR(rb.Position().x, 0.05f, 1e-5f);
    EXPECT_NEAR(platform.GetTransform().Position().x, 0.05f, 1e-5f);
    EXPECT_EQ(rb.Velocity(), glm::vec2(0.0f));  // the move's velocity does not linger
    Steps(19);
    EXPECT_NEAR(rb.Position().x, 1.0f, 1e-4f);
    EXPECT_GT(ball.GetTransform().Position().x, 1.2f);  // pushed along
}

TEST_F(BodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject& go = GameObject::Create("body");
    Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
    Steps(5);
    // Read before the teleport. The next step starts from the new pose but adds gravity to this
    // old speed: -0.981 becomes -1.177, which puts y at 3 - 0.0235.
    const float vy = rb.Velocity().y;
    go.GetTransform().SetPosition({7.0f, 3.0f, 2.0f});
    go.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    Steps(1);
    EXPECT_NEAR(rb.Position().x, 7.0f, 1e-5f);
    EXPECT_NEAR(rb.Position().y, 3.0f + (vy - 9.81f * kStep) * kStep, 1e-5f);
    EXPECT_NEAR(rb.Rotation(), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(go.GetTransform().Position().z, 2.0f);  // z is the object's own
}

TEST_F(BodyTest, WritingThePoseKeepsTiltAboutXAndY) {
    GameObject& go = GameObject::Create("camera");
    go.GetTransform().SetEulerAngles({10.0f, 0.0f, 0.0f});
    Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
    rb.SetAngularVelocity(90.0f);
    // Any drag would slow the spin and miss the expected angle: 90 degrees/s for 0.2 s is 18
    // degrees.
    rb.SetAngularDrag(0.0f);
    Steps(10);
    const glm::vec3 euler = go.GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 18.0f, 1e-2f);
    EXPECT_NEAR(rb.Rotation(), 18.0f, 1e-3f);
}

TEST_F(BodyTest, NotSimulatedFreezesTheBodyAndHidesItFromQueries) {
    GameObject& go = Ball("ball", {0.0f, 5.0f});
    Rigidbody2D& rb = *go.GetComponent<Rigidbody2D>();
    rb.SetSimulated(false);
    Steps(10);
    EXPECT_FLOAT_EQ(go.GetTransform().Position().y, 5.0f);
    // The ray starts above the ball and points down at it, so a miss can only mean that the body
    // is left out of queries. Both changes of the flag are seen by the next ray without a step in
    // between.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}));
    rb.SetSimulated(true);
    EXPECT_TRUE(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}));
    Steps(10);
    EXPECT_LT(go.GetTransform().Position().y, 5.0f);
}

TEST_F(BodyTest, SleepStopsAndWakeUpResumes) {
    Rigidbody2D& rb = *Ball("ball", {0.0f, 5.0f}).GetComponent<Rigidbody2D>();
    Steps(5);
    // Sleep also clears the velocity, so after waking the ball falls from rest and does not resume
    // its old speed.
    rb.Sleep();
    EXPECT_FALSE(rb.IsAwake());
    EXPECT_EQ(rb.Velocity(), glm::vec2(0.0f));
    const float y = rb.Position().y;
    Steps(5);
    EXPECT_FLOAT_EQ(rb.Position().y, y);
    rb.WakeUp();
    Steps(1);
    EXPECT_TRUE(rb.IsAwake());
    EXPECT_LT(rb.Position().y, y);
}

TEST_F(BodyTest, SettingsMadeBeforeTheBodyExistsAreApplied) {
    GameObject& go = GameObject::Create("body");
    // While the object is inactive the setters have no body to act on. They have to be remembered
    // and handed over on activation: 2 units/s for 0.2 s gives x = 0.4, and gravity scale 0 keeps
    // y at 0.
    go.SetActive(false);
    Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    rb.SetVelocity({2.0f, 0.0f});
    go.SetActive(true);
    Steps(10);
    EXPECT_NEAR(go.GetTransform().Position().x, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(go.GetTransform().Position().y, 0.0f);
}

// A body falling onto a slope, bouncing off a ball and hanging from a spring.
std::vector<float> RunScene() {
    // A new backend for each call gives both runs the same starting world. It is destroyed on
    // return, which is why the poses are copied out as plain floats and no Transform pointer
    // leaves the function.
    HeadlessBackend backend;
    GameObject& slope = GameObject::Create("slope");
    slope.GetTransform().SetEulerAngles({0.0f, 0.0f, -20.0f});
    slope.AddComponent<BoxCollider2D>().SetSize({20.0f, 1.0f});
    std::vector<Transform*> bodies;
    for (int i = 0; i < 4; ++i) {
        GameObject& go = GameObject::Create("ball");
        // Height, spacing and radius vary with i so that the balls do not behave alike: ball 3
        // starts at (0.3, 3.9) with radius 0.45.
        go.GetTransform().SetPosition({-3.0f + 1.1f * i, 3.0f + 0.3f * i, 0.0f});
        go.AddComponent<Rigidbody2D>();
        go.AddComponent<CircleCollider2D>().SetRadius(0.3f + 0.05f * i);
        bodies.push_back(&go.GetTransform());
    }
    GameObject& hanging = GameObject::Create("hanging");
    hanging.GetTransform().SetPosition({4.0f, 4.0f, 0.0f});
    hanging.AddComponent<Rigidbody2D>();
    hanging.AddComponent<BoxCollider2D>();
    SpringJoint2D& spring = hanging.AddComponent<SpringJoint2D>();
    spring.SetConnectedAnchor({4.5f, 6.0f});
    spring.SetFrequency(1.5f);
    spring.SetDampingRatio(0.2f);
    bodies.push_back(&hanging.GetTransform());
    backend.RunFrames(150, 0.02f);
    std::vector<float> pose;
    for (Transform* t : bodies) {
        const glm::vec3 p = t->Position();
        const glm::quat q = t->Rotation();
        // Seven floats for each of the five bodies, 35 in total.
        pose.insert(pose.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return pose;
}

TEST(PhysicsDeterminismTest, TheSameSceneSteppedTwiceGivesBitIdenticalTransforms) {
    const std::vector<float> first = RunScene();
    const std::vector<float> second = RunScene();
    // Has to be an ASSERT: memcmp below reads first.size() floats from both vectors and would run
    // past the end of a shorter second one.
    ASSERT_EQ(first.size(), second.size());
    // Compares bits, with no tolerance. This is stricter than ==, which treats 0.0 and -0.0 as
    // equal.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace zorbin::test
