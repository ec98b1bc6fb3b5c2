/*
 * Checks which collision and trigger callbacks arrive, in what order, and what they carry. Listen
 * attaches a recorder to an object; the recorders write lines such as "ball Enter ground" (hearer,
 * event, partner) into the fixture's shared log, and each keeps its own last Enter for closer
 * inspection. A test sets up a contact, steps the world and compares the whole log, so an extra,
 * missing or reordered callback fails it. Where the first contact is just preparation, the log is
 * cleared before the part under test. The parameterised suites run one scenario over tables of
 * materials, ways of ending a contact and layer settings.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider2D.h"

namespace zorbin::test {
namespace {

using Log = std::vector<std::string>;

class ContactTest : public PhysicsScene {};

TEST_F(ContactTest, LandingReportsTheUpwardNormalAndTheImpactVelocity) {
    GameObject& ground = Ground();
    ContactLog& groundLog = Listen(ground);
    GameObject& ball = Ball("ball", {0.0f, 2.0f});
    ContactLog& ballLog = Listen(ball);
    // Stops in the frame that logs the first contact, or gives up after 100. It is an ASSERT
    // because the lastEnter records read below are filled by that contact.
    ASSERT_TRUE(backend.RunUntil([&] { return !log.empty(); }, 100, kStep));

    EXPECT_EQ(log, (Log{"ground Enter ball", "ball Enter ground"}));
    // The ball's centre meets the floor after falling 2 - 0.25 (less Box2D's polygon skin).
    const float impact = std::sqrt(2.0f * 9.81f * 1.75f);
    EXPECT_NEAR(ballLog.lastEnter.normal.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ballLog.lastEnter.normal.y, 1.0f, 1e-5f);
    // The sign is that of the partner seen from the hearer: the ball comes down at about 5.86, so
    // to the ball the ground rises at +5.86. Speed grows by 0.196 in each step, and the tolerance
    // is one and a half such steps.
    EXPECT_NEAR(ballLog.lastEnter.relativeVelocity.y, impact, 9.81f * kStep * 1.5f);
    EXPECT_NEAR(ballLog.lastEnter.point.y, 0.0f, 0.02f);
    EXPECT_EQ(ballLog.lastEnter.contactCount, 1);
    // In a callback, collider is the partner's and otherCollider is the hearer's own.
    EXPECT_EQ(&ballLog.lastEnter.collider->GetGameObject(), &ground);
    EXPECT_EQ(&ballLog.lastEnter.otherCollider->GetGameObject(), &ball);
    EXPECT_EQ(ballLog.lastEnter.rigidbody, nullptr);  // the ground has no body of its own
    EXPECT_EQ(ballLog.lastEnter.otherRigidbody, ball.GetComponent<Rigidbody2D>());
    // The ground sees the mirror image.
    EXPECT_NEAR(groundLog.lastEnter.normal.y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(groundLog.lastEnter.relativeVelocity.y, -ballLog.lastEnter.relativeVelocity.y);
}

TEST_F(ContactTest, LeavingGivesExactlyOneExitAndComingBackOneEnter) {
    Listen(Ground());
    GameObject& ball = Ball("ball", {0.0f, 0.3f});
    Listen(ball);
    Steps(30);
    ASSERT_EQ(log, (Log{"ground Enter ball", "ball Enter ground"}));
    log.clear();
    // At 4 units/s the ball is in the air for 2 * 4 / 9.81 = 0.82 s, about 41 steps, so the 100
    // steps cover the flight, the landing and a good while at rest. A contact that flickered at
    // rest would add lines to the log.
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 4.0f});
    Steps(100);
    EXPECT_EQ(log, (Log{"ground Exit ball", "ball Exit ground", "ground Enter ball", "ball Enter ground"}));
}

TEST_F(ContactTest, RollingAlongAManySegmentEdgeIsOneContact) {
    GameObject& floor = GameObject::Create("floor");
    std::vector<glm::vec2> points;
    // 21 points from x = -2 to x = 8, one every 0.5, so the ball at -1 begins right above a joint.
    for (int i = 0; i <= 20; ++i) points.push_back({-2.0f + 0.5f * static_cast<float>(i), 0.0f});
    floor.AddComponent<EdgeCollider2D>().SetPoints(points);
    GameObject& ball = Ball("ball", {-1.0f, 0.3f});
    Listen(ball);
    ball.GetComponent<Rigidbody2D>()->SetVelocity({3.0f, 0.0f});
    Steps(100);  // crosses a dozen segment joints
    EXPECT_GT(ball.GetTransform().Position().x, 1.5f);  // rolling (2/3 of the push) past 5 joints
    // If contacts were reported per segment, there would be an Enter or Exit at the joints. The
    // callbacks therefore have to be counted per pair of colliders.
    EXPECT_EQ(log, (Log{"ball Enter floor"}));
}

TEST_F(ContactTest, ATriggerReportsOneEnterAndOneExitAndPushesNothing) {
    GameObject& zone = StaticBox("zone", {0.0f, 0.0f}, {2.0f, 0.5f});
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    Listen(zone);
    GameObject& ball = Ball("ball", {0.0f, 2.0f});
    Listen(ball);
    // 1.2 s of free fall is about 7 units, enough to enter and leave a zone 2 units below the
    // start.
    Steps(60);
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f);  // fell straight through
    EXPECT_EQ(log, (Log{"zone TriggerEnter ball", "ball TriggerEnter zone", "zone TriggerExit ball",
                        "ball TriggerExit zone"}));
}

TEST_F(ContactTest, CallbacksComeAfterTheStepThatMadeTheContact) {
    Ground();
    // The gap to the floor is only 0.26 - 0.25 = 0.01, so the contact is made in the very first
    // step.
    GameObject& ball = Ball("ball", {0.0f, 0.26f});
    Listen(ball);
    // FixedUpdate of the step runs before the physics step: it never sees this step's contact.
    std::vector<size_t> seenInFixedUpdate;
    ball.AddComponent<FixedAction>([&] { seenInFixedUpdate.push_back(log.size()); });
    Steps(2);
    // One entry per step: the first step's FixedUpdate finds the log empty, the second finds the
    // Enter delivered after the first step.
    EXPECT_EQ(seenInFixedUpdate, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(log, (Log{"ball Enter ground"}));
}

TEST_F(ContactTest, ACompoundBodyHearsTheContactsOfItsChildColliders) {
    Ground();
    GameObject& body = GameObject::Create("body");
    body.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    // The body has no collider of its own. What it hears comes from the child's collider, which is
    // attached to this Rigidbody2D.
    Rigidbody2D& rb = body.AddComponent<Rigidbody2D>();
    ContactLog& bodyLog = Listen(body);
    GameObject& foot = GameObject::Create("foot");
    foot.GetTransform().SetParent(&body.GetTransform());
    // Relative to the parent at (0, 1), so the circle's centre is at (0.5, 0.5) in the world and
    // its underside 0.3 above the floor.
    foot.GetTransform().SetLocalPosition({0.5f, -0.5f, 0.0f});
    CircleCollider2D& footCollider = foot.AddComponent<CircleCollider2D>();
    footCollider.SetRadius(0.2f);
    Listen(foot);
    Steps(60);
    EXPECT_EQ(footCollider.AttachedRigidbody(), &rb);
    // One contact is heard twice, first by the object holding the collider and then by the one
    // holding the body.
    EXPECT_EQ(log, (Log{"foot Enter ground", "body Enter ground"}));
    EXPECT_EQ(bodyLog.lastEnter.otherCollider, &footCollider);
    EXPECT_EQ(bodyLog.lastEnter.otherRigidbody, &rb);
}

// Materials: the contact mixes friction as sqrt(a * b) and takes the larger bounciness.
struct MaterialCase {
    const char* name;
    float friction;
    float bounciness;
    // Heights are measured from the resting position of the box, so 0 means that it did not
    // bounce. They are ranges because the peak is sampled once per step and the solver is not
    // exact.
    float reboundHeightAtLeast;
    float reboundHeightAtMost;
    // Speed of the sled after 25 steps, half a second.
    float slideSpeedAtLeast;
    float slideSpeedAtMost;
};

class MaterialTest : public PhysicsScene, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(MaterialTest, FrictionAndBouncinessShapeTheContact) {
    const MaterialCase& c = GetParam();
    GameObject& ground = Ground();
    // With 1 on the ground the mix is sqrt(friction * 1), so the case's values 0 and 1 come out
    // unchanged.
    ground.GetComponent<BoxCollider2D>()->SetFriction(1.0f);
    // A box dropped from 1 unit: how high it comes back.
    GameObject& box = GameObject::Create("box");
    // Half the box's height plus the drop of 1. At x = -5 it is out of the way of the sled, which
    // starts at 0 and slides towards positive x.
    box.GetTransform().SetPosition({-5.0f, 1.25f, 0.0f});
    Rigidbody2D& boxBody = box.AddComponent<Rigidbody2D>();
    // Without rotation the box stays flat, so its centre height alone tells how far it rebounded.
    boxBody.SetFreezeRotation(true);
    BoxCollider2D& boxCollider = box.AddComponent<BoxCollider2D>();
    boxCollider.SetSize({0.5f, 0.5f});
    boxCollider.SetBounciness(c.bounciness);
    boxCollider.SetFriction(c.friction);
    // A box pushed along the floor: how fast it still slides after half a second.
    GameObject& sled = GameObject::Create("sled");
    sled.GetTransform().SetPosition({0.0f, 0.25f, 0.0f});
    Rigidbody2D& sledBody = sled.AddComponent<Rigidbody2D>();
    sledBody.SetFreezeRotation(true);
    BoxCollider2D& sledCollider = sled.AddComponent<BoxCollider2D>();
    sledCollider.SetSize({0.5f, 0.5f});
    sledCollider.SetFriction(c.friction);
    // In the rough case friction takes 4 / 9.81 = 0.41 s to stop this, inside the 0.5 s before the
    // speed is read.
    sledBody.SetVelocity({4.0f, 0.0f});
    float peakAfterBounce = 0.0f;
    bool bounced = false;
    box.AddComponent<FixedAction>([&] {
        // Latches at the first upward movement. Without it the starting height of 1 would be taken
        // as the peak, even for a box that never bounces.
        if (boxBody.Velocity().y > 0.0f) bounced = true;
        if (bounced) peakAfterBounce = std::max(peakAfterBounce, box.GetTransform().Position().y - 0.25f);
    });
    Steps(25);
    EXPECT_GE(sledBody.Velocity().x, c.slideSpeedAtLeast);
    EXPECT_LE(sledBody.Velocity().x, c.slideSpeedAtMost);
    // The fall takes about 0.45 s and a full rebound as long again, so the peak comes near step
    // 45; 65 steps in total leave room for it.
    Steps(40);
    EXPECT_GE(peakAfterBounce, c.reboundHeightAtLeast);
    EXPECT_LE(peakAfterBounce, c.reboundHeightAtMost);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaterialTest,
                         ::testing::Values(
                             // mu = sqrt(0 * 1) = 0: no slowing; no bounce.
                             MaterialCase{"Frictionless", 0.0f, 0.0f, 0.0f, 0.05f, 3.99f, 4.01f},
                             // mu = 1: 9.81 m/s^2 of braking stops it within half a second.
                             MaterialCase{"Rough", 1.0f, 0.0f, 0.0f, 0.05f, 0.0f, 0.01f},
                             // Restitution 1 returns (nearly) to the drop height.
                             MaterialCase{"Bouncy", 0.0f, 1.0f, 0.85f, 1.15f, 3.99f, 4.01f}),
                         [](const auto& info) { return std::string(info.param.name); });

// How a resting contact is ended, and who hears the exit.
struct EndCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get both
    // objects as arguments.
    void (*end)(GameObject& ground, GameObject& ball);
    Log expected;
};

class ContactEndTest : public PhysicsScene, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactEndTest, EndsTheContactWithExitCallbacks) {
    GameObject& ground = Ground();
    Listen(ground);
    GameObject& ball = Ball("ball", {0.0f, 0.3f});
    Listen(ball);
    // Brings the ball to rest with one Enter on each side. The check after it makes sure that the
    // Exit lines seen later are caused by the case's action.
    Steps(20);
    ASSERT_EQ(log, (Log{"ground Enter ball", "ball Enter ground"}));
    log.clear();
    GetParam().end(ground, ball);
    Steps(3);
    EXPECT_EQ(log, GetParam().expected);
    log.clear();
    Steps(30);
    // The message is evaluated only when the check fails, which means that the log has an entry,
    // so front() is valid here.
    EXPECT_TRUE(log.empty()) << log.front();  // nothing more, and no enter while away
}

// Who hears the exit depends on whether the hearer is still active, not on which side was changed.
// Disabling or destroying a collider, or switching simulation off, leaves both objects and their
// recorders in place, so both are told.
INSTANTIATE_TEST_SUITE_P(
    Ways, ContactEndTest,
    ::testing::Values(
        EndCase{"DisableBallCollider",
                [](GameObject&, GameObject& b) { b.GetComponent<CircleCollider2D>()->SetEnabled(false); },
                {"ground Exit ball", "ball Exit ground"}},
        EndCase{"DisableGroundCollider",
                [](GameObject& g, GameObject&) { g.GetComponent<BoxCollider2D>()->SetEnabled(false); },
                {"ground Exit ball", "ball Exit ground"}},
        EndCase{"SimulatedOff",
                [](GameObject&, GameObject& b) { b.GetComponent<Rigidbody2D>()->SetSimulated(false); },
                {"ground Exit ball", "ball Exit ground"}},
        // An inactive object hears nothing; its partner still hears the exit.
        EndCase{"DeactivateBall", [](GameObject&, GameObject& b) { b.SetActive(false); }, {"ground Exit ball"}},
        // Delivered while the ball still exists (named in the exit), never to the ball itself.
        EndCase{"DestroyBall", [](GameObject&, GameObject& b) { Destroy(&b); }, {"ground Exit ball"}},
        EndCase{"DestroyGroundCollider",
                [](GameObject& g, GameObject&) { Destroy(g.GetComponent<BoxCollider2D>()); },
                {"ground Exit ball", "ball Exit ground"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, AnExitCausedByACallbackIsDeliveredInTheSamePhase) {
    Listen(Ground());
    GameObject& ball = Ball("ball", {0.0f, 0.3f});
    Listen(ball);
    // A pickup-like reaction: the first contact switches the ball off.
    class Vanish final : public Component {
    public:
        // Ends the contact from inside its own Enter callback. The resulting exit goes to the
        // ground alone, since the ball is inactive by then, and it comes after both Enter lines.
        void OnCollisionEnter2D(const Collision2D&) override { GetGameObject().SetActive(false); }
    };
    ball.AddComponent<Vanish>();
    Steps(20);
    EXPECT_EQ(log, (Log{"ground Enter ball", "ball Enter ground", "ground Exit ball"}));
}

TEST_F(ContactTest, NothingIsDeliveredToAnObjectMarkedForDestruction) {
    GameObject& ground = Ground();
    Listen(ground);
    GameObject& ball = Ball("ball", {0.0f, 0.26f});
    Listen(ball);
    Destroy(&ball);  // destroyed at the end of this frame, after the step touched the ground
    Steps(1);
    // The contact begins and ends within this one frame, and the ground hears both. The ball's
    // recorder is still attached but gets neither, because the ball was already marked.
    EXPECT_EQ(log, (Log{"ground Enter ball", "ground Exit ball"}));
}

// Layers 8 (ball) and 9 (ground): the matrix decides whether they meet.
struct LayerCase {
    const char* name;
    bool ignoreBefore;
    bool ignoreWhileResting;
    // Layer 10 ignores both 8 and 9, so moving either object there separates the pair without
    // touching the matrix entry for 8 and 9.
    bool moveBallToLayer10WhileResting;
    bool fallsThrough;
    // Has a default so that the cases which leave the ground alone can omit it; it must stay last
    // for those shorter initialisers to keep their meaning.
    bool moveGroundToLayer10WhileResting = false;
};

class LayerMatrixTest : public PhysicsScene, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, FiltersContacts) {
    const LayerCase& c = GetParam();
    GameObject& ground = Ground();
    ground.SetLayer(9);
    GameObject& ball = Ball("ball", {0.0f, 0.3f});
    ball.SetLayer(8);
    Listen(ball);
    // Set before the first step, so the two never touch and the log must stay empty.
    if (c.ignoreBefore) Physics2D::IgnoreLayerCollision(8, 9);
    Physics2D::IgnoreLayerCollision(10, 9);
    Physics2D::IgnoreLayerCollision(10, 8);
    Steps(20);
    // The layers are given the other way round than above: the order of the arguments must not
    // matter. It also has to end a contact that already exists, which shows as an Exit.
    if (c.ignoreWhileResting) Physics2D::IgnoreLayerCollision(9, 8);
    if (c.moveBallToLayer10WhileResting) ball.SetLayer(10);
    if (c.moveGroundToLayer10WhileResting) ground.SetLayer(10);
    // Once the floor no longer holds it, the ball falls about 3 units in these 0.8 s, well past
    // the limit of -1.
    Steps(40);
    EXPECT_EQ(ball.GetTransform().Position().y < -1.0f, c.fallsThrough);
    if (c.ignoreBefore) EXPECT_TRUE(log.empty());
    else if (c.fallsThrough) EXPECT_EQ(log, (Log{"ball Enter ground", "ball Exit ground"}));
    else EXPECT_EQ(log, (Log{"ball Enter ground"}));
    // Asked in both orders, since the matrix is symmetric. The layer change cases expect false,
    // because they never alter this pair.
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(8, 9), c.ignoreBefore || c.ignoreWhileResting);
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(9, 8), c.ignoreBefore || c.ignoreWhileResting);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrixTest,
                         ::testing::Values(LayerCase{"Collide", false, false, false, false},
                                           LayerCase{"IgnoredFromTheStart", true, false, false, true},
                                           LayerCase{"IgnoredWhileResting", false, true, false, true},
                                           LayerCase{"BallLayerChangedWhileResting", false, false, true, true},
                                           LayerCase{"GroundLayerChangedWhileResting", false, false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, TheMatrixFiltersTriggersToo) {
    GameObject& zone = StaticBox("zone", {0.0f, 0.0f}, {2.0f, 0.5f});
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    zone.SetLayer(4);
    Listen(zone);
    Ball("ball", {0.0f, 2.0f}).SetLayer(5);
    Physics2D::IgnoreLayerCollision(4, 5);
    // Without the filter the same zone and drop produce an Enter and an Exit. The ball falls
    // through a trigger either way, so the empty log is what shows the filter working.
    Steps(60);
    EXPECT_TRUE(log.empty());
}

TEST_F(ContactTest, BadLayerNumbersAreRefusedWithAWarning) {
    // Must exist before the call, as it collects the warnings logged from here on.
    LogCapture capture;
    Physics2D::IgnoreLayerCollision(3, 40);
    EXPECT_EQ(capture.Warnings(),
              (std::vector<std::string>{"Physics2D.IgnoreLayerCollision: layers must be between 0 and 31, got 3 and 40"}));
    // A query with an invalid layer answers false, so the refused call left nothing that could be
    // read back.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 40));
}

}  // namespace
}  // namespace zorbin::test
