/*
 * Checks SpringJoint2D by running the simulation and measuring what the attached object does. Each
 * test adds a spring, advances fixed steps with Steps and then reads positions, the spring's state
 * or captured warnings. Expected values come from spring physics, where the frequency alone sets
 * both the period and the sag under gravity.
 */
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Log.h"
#include "engine/physics/SpringJoint2D.h"

namespace zorbin::test {
namespace {

class JointTest : public PhysicsScene {};

constexpr float kPi = 3.14159265f;

TEST_F(JointTest, AnUndampedSpringOscillatesWithPeriodOneOverFrequency) {
    Physics2D::SetGravity({0.0f, 0.0f});
    GameObject& weight = Ball("weight", {0.0f, -1.2f}, 0.3f);  // 0.2 past the rest length
    SpringJoint2D& spring = weight.AddComponent<SpringJoint2D>();
    spring.SetConnectedAnchor({0.0f, 0.0f});
    spring.SetDistance(1.0f);
    spring.SetFrequency(2.0f);
    spring.SetDampingRatio(0.0f);
    // Times at which the weight passes the rest length going down.
    std::vector<float> crossings;
    float previous = -1.2f;
    int step = 0;
    // The lambda holds the locals by reference, so they have to stay alive while Steps runs.
    weight.AddComponent<FixedAction>([&] {
        const float y = weight.GetTransform().Position().y;
        // Only the downward pass counts, which gives one entry per period; the time is the step
        // number times 0.02 s.
        if (previous > -1.0f && y <= -1.0f) crossings.push_back(static_cast<float>(step) * kStep);
        previous = y;
        ++step;
    });
    Steps(200);
    ASSERT_TRUE(spring.IsConnected());
    ASSERT_GE(crossings.size(), 4u);
    // Averaging from the first to the last crossing spreads out the 0.02 s step resolution; n
    // crossings bound n - 1 periods. 200 steps are 4 s, about 8 periods at 2 Hz.
    const float period = (crossings.back() - crossings.front()) / static_cast<float>(crossings.size() - 1);
    EXPECT_NEAR(period, 0.5f, 0.025f);
}

struct HangCase {
    const char* name;
    float frequency;
    float dampingRatio;
    float distance;
    float expectedLength;
};

class SpringHangTest : public PhysicsScene, public ::testing::WithParamInterface<HangCase> {};

// A weight hung from a world point settles where the spring carries its weight:
// distance + g / (2 pi f)^2, whatever its mass; frequency 0 is a rigid rod.
TEST_P(SpringHangTest, SettlesWhereTheSpringCarriesTheWeight) {
    const HangCase& c = GetParam();
    GameObject& weight = GameObject::Create("weight");
    weight.GetTransform().SetPosition({0.0f, 4.0f - c.distance, 0.0f});
    SpringJoint2D& spring = weight.AddComponent<SpringJoint2D>();  // before its body, on purpose
    Rigidbody2D& rb = weight.AddComponent<Rigidbody2D>();
    weight.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    rb.SetFreezeRotation(true);
    spring.SetConnectedAnchor({0.0f, 4.0f});
    spring.SetDistance(c.distance);
    spring.SetFrequency(c.frequency);
    spring.SetDampingRatio(c.dampingRatio);
    Steps(400);
    const float length = glm::length(spring.WorldAnchor() - spring.WorldConnectedAnchor());
    EXPECT_NEAR(length, c.expectedLength, 0.06f * c.expectedLength + 0.002f);
    // A low speed shows that the weight has settled and is not just swinging through the expected
    // length.
    EXPECT_NEAR(rb.Velocity().y, 0.0f, 0.02f);
}

// Stiffness over mass is (2 pi f)^2, so the mass cancels: f = 1 gives 9.81 / 39.48, about 0.248. f
// must not be 0, so the rigid rod case gives its length directly.
float Sag(float f) { return 9.81f / ((2.0f * kPi * f) * (2.0f * kPi * f)); }

INSTANTIATE_TEST_SUITE_P(Cases, SpringHangTest,
                         ::testing::Values(HangCase{"StiffShortSpring", 2.5f, 0.4f, 0.005f, 0.005f + Sag(2.5f)},
                                           HangCase{"SoftSpring", 1.0f, 0.7f, 0.5f, 0.5f + Sag(1.0f)},
                                           HangCase{"RigidRod", 0.0f, 0.0f, 1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The anchors are 3 apart in x and 4 in y, hence 5. The connected anchor is set after the spring
// is added but before the first step, and the distance has to reflect it.
TEST_F(JointTest, AutoConfiguredDistanceIsTheAnchorsDistanceAtCreation) {
    GameObject& weight = Ball("weight", {3.0f, 0.0f});
    SpringJoint2D& spring = weight.AddComponent<SpringJoint2D>();
    spring.SetConnectedAnchor({0.0f, 4.0f});
    Steps(1);
    EXPECT_NEAR(spring.Distance(), 5.0f, 1e-4f);
}

TEST_F(JointTest, ASpringWithoutABodyWarnsAndHoldsNothing) {
    LogCapture capture;
    GameObject& go = GameObject::Create("loose");
    SpringJoint2D& spring = go.AddComponent<SpringJoint2D>();
    // Two steps with a single expected message show that the warning is not repeated per step.
    Steps(2);
    EXPECT_FALSE(spring.IsConnected());
    EXPECT_EQ(capture.Warnings(),
              (std::vector<std::string>{"SpringJoint2D on 'loose' needs a Rigidbody2D on its object; it holds nothing"}));
}

TEST_F(JointTest, DestroyingTheConnectedBodyReleasesTheSpring) {
    GameObject& anchor = Ball("anchor", {0.0f, 4.0f});
    // Static, so the anchor keeps its place instead of falling with the weight.
    anchor.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject& weight = Ball("weight", {0.0f, 3.0f});
    SpringJoint2D& spring = weight.AddComponent<SpringJoint2D>();
    spring.SetConnectedBody(anchor.GetComponent<Rigidbody2D>());
    spring.SetFrequency(3.0f);
    Steps(50);
    ASSERT_TRUE(spring.IsConnected());
    EXPECT_GT(weight.GetTransform().Position().y, 2.5f);
    Destroy(&anchor);
    // One second of free fall covers about 4.9 units, well past y = 0 from a start near 3.
    Steps(50);
    EXPECT_FALSE(spring.IsConnected());
    EXPECT_LT(weight.GetTransform().Position().y, 0.0f);  // falls free
}

}  // namespace
}  // namespace zorbin::test
