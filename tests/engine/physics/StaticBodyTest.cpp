/*
 * Checks colliders that have no Rigidbody2D: they share one static body and still follow their
 * objects' transforms. A transform change is picked up at the next fixed step. The tests move,
 * reparent, rescale, destroy and unload objects, then use downward raycasts to find where the tops
 * of the shapes really are. Contact logs show whether a resting ball kept its contact meanwhile.
 */
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/detail/PhysicsTestAccess.h"
#include "engine/physics/PolygonCollider2D.h"

namespace zorbin::test {
namespace {

using Log = std::vector<std::string>;

class StaticBodyTest : public PhysicsScene {};

TEST_F(StaticBodyTest, CollidersWithoutABodyShareOneStaticBody) {
    // The count must not change at all, so the shared body is expected to exist before the first
    // platform does.
    const size_t before = PhysicsTestAccess::BodyCount();
    for (int i = 0; i < 300; ++i) {
        GameObject& go = StaticBox("platform" + std::to_string(i), {2.0f * static_cast<float>(i), 0.0f}, {1.5f, 0.5f});
        go.SetTag(i % 2 ? "RedGround" : "BlueGround");
    }
    Steps(1);
    EXPECT_EQ(PhysicsTestAccess::BodyCount(), before);
    // Each fixture knows its collider, hence its object and tag.
    const RaycastHit2D hit = Physics2D::Raycast({14.0f, 5.0f}, {0.0f, -1.0f});
    ASSERT_TRUE(hit);
    // x = 14 is 2 * 7, so the ray comes down on platform7, whose odd index gives it the tag
    // RedGround.
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "platform7");
    EXPECT_EQ(hit.collider->GetGameObject().Tag(), "RedGround");
    EXPECT_EQ(hit.collider->AttachedRigidbody(), nullptr);
}

TEST_F(StaticBodyTest, AStaticColliderFollowsItsObjectWithoutContactChurn) {
    GameObject& platform = StaticBox("platform", {0.0f, -0.5f}, {4.0f, 1.0f});
    GameObject& ball = Ball("ball", {0.0f, 0.3f});
    Listen(ball);
    // Lets the ball drop and settle, so that its one Enter is logged before the platform starts to
    // move.
    Steps(20);
    // Scenery moved by game code every frame, as a bobbing platform is.
    float y = -0.5f;
    platform.AddComponent<FixedAction>([&] {
        y += 0.004f;
        platform.GetTransform().SetPosition({0.0f, y, 0.0f});
    });
    Steps(50);
    // A collider rebuilt at each move would add Exit and Enter pairs; a single line means the
    // contact survived all 50 moves.
    EXPECT_EQ(log, (Log{"ball Enter platform"}));
    // 50 steps of 0.004 raise y from -0.5 to -0.3, so the top is at 0.2 and the ball's centre near
    // 0.45.
    EXPECT_NEAR(ball.GetTransform().Position().y, y + 0.5f + 0.25f, 0.03f);  // carried up
    // x = 1.5 is on the platform but clear of the ball.
    EXPECT_NEAR(Physics2D::Raycast({1.5f, 5.0f}, {0.0f, -1.0f}).point.y, y + 0.5f, 1e-4f);
}

TEST_F(StaticBodyTest, AStaticColliderFollowsAMovedParentAndMayBeDestroyedRightAfterAMove) {
    GameObject& group = GameObject::Create("group");
    GameObject& step = StaticBox("step", {0.0f, 0.0f}, {1.0f, 1.0f});
    step.GetTransform().SetParent(&group.GetTransform());
    GameObject& doomed = StaticBox("doomed", {5.0f, 0.0f}, {1.0f, 1.0f});
    Steps(1);
    // Only the parent moves here; the child's shape must still end up with its top at 2 + 0.5.
    group.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    doomed.GetTransform().SetPosition({5.0f, 3.0f, 0.0f});
    Destroy(&doomed);  // its move is still pending when it goes
    Steps(1);
    EXPECT_NEAR(Physics2D::Raycast({0.0f, 9.0f}, {0.0f, -1.0f}).point.y, 2.5f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({5.0f, 9.0f}, {0.0f, -1.0f}));
}

TEST_F(StaticBodyTest, MovesMadeWhileNoStepRunsAreAppliedAtTheNextStep) {
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 40; ++i) boxes.push_back(&StaticBox("box", {3.0f * static_cast<float>(i), 0.0f}, {1.0f, 1.0f}));
    Steps(1);
    Time::SetTimeScale(0.0f);  // paused: frames run, steps do not
    for (int frame = 1; frame <= 100; ++frame) {
        for (GameObject* b : boxes) {
            const glm::vec3 p = b->GetTransform().Position();
            b->GetTransform().SetPosition({p.x, static_cast<float>(frame) * 0.01f, 0.0f});
        }
        // Runs a frame but no fixed step, so 100 moves per box pile up. The last one leaves each
        // box at y = 1, which puts its top at 1.5 once a step runs.
        Steps(1);
    }
    EXPECT_NEAR(Physics2D::Raycast({30.0f, 9.0f}, {0.0f, -1.0f}).point.y, 0.5f, 1e-4f);  // not followed yet
    Time::SetTimeScale(1.0f);
    Steps(1);
    EXPECT_NEAR(Physics2D::Raycast({30.0f, 9.0f}, {0.0f, -1.0f}).point.y, 1.5f, 1e-4f);
}

TEST_F(StaticBodyTest, CollidersMoveOntoARigidbodyAddedAfterThemAndBackWhenItGoes) {
    GameObject& crate = GameObject::Create("crate");
    crate.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    BoxCollider2D& box = crate.AddComponent<BoxCollider2D>();
    GameObject& lid = GameObject::Create("lid");
    lid.GetTransform().SetParent(&crate.GetTransform());
    lid.GetTransform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    // The lid has no body of its own, so its collider has to attach to the one on its parent.
    BoxCollider2D& lidBox = lid.AddComponent<BoxCollider2D>();
    lidBox.SetSize({1.0f, 0.2f});
    Steps(1);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    Rigidbody2D& rb = crate.AddComponent<Rigidbody2D>();
    Steps(10);
    EXPECT_EQ(box.AttachedRigidbody(), &rb);
    EXPECT_EQ(lidBox.AttachedRigidbody(), &rb);
    // A 1 x 1 crate plus the 1 x 0.2 lid gives 1.2 at unit density, so the child's collider counts
    // toward the mass.
    EXPECT_NEAR(rb.Mass(), 1.2f, 1e-4f);
    EXPECT_LT(crate.GetTransform().Position().y, 5.0f);
    EXPECT_NEAR(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}).point.y, lid.GetTransform().Position().y + 0.1f,
                1e-3f);

    // Removes only the component; crate and lid stay, and their colliders return to being static.
    Destroy(&rb);
    Steps(1);  // the body goes at the end of this frame
    EXPECT_EQ(lidBox.AttachedRigidbody(), nullptr);
    const float lidY = lid.GetTransform().Position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(lid.GetTransform().Position().y, lidY);  // static scenery now
    EXPECT_NEAR(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}).point.y, lidY + 0.1f, 1e-3f);
}

TEST_F(StaticBodyTest, ChangingAShapeRebuildsItAtTheNextStep) {
    GameObject& go = StaticBox("box", {0.0f, 0.0f}, {1.0f, 1.0f});
    // No step has run yet: a query sees the new shape at once, and below also its changed size and
    // offset.
    EXPECT_NEAR(Physics2D::Raycast({0.0f, 5.0f}, {0.0f, -1.0f}).point.y, 0.5f, 1e-4f);
    go.GetComponent<BoxCollider2D>()->SetSize({1.0f, 3.0f});
    go.GetComponent<BoxCollider2D>()->SetOffset({0.0f, 1.0f});
    // The offset of 1 plus half the height of 3 puts the top at 2.5; doubling the y scale next
    // takes it to 5.
    EXPECT_NEAR(Physics2D::Raycast({0.0f, 5.0f}, {0.0f, -1.0f}).point.y, 2.5f, 1e-4f);
    go.GetTransform().SetLocalScale({1.0f, 2.0f, 1.0f});
    Steps(1);
    EXPECT_NEAR(Physics2D::Raycast({0.0f, 9.0f}, {0.0f, -1.0f}).point.y, 5.0f, 1e-4f);
}

TEST_F(StaticBodyTest, UnusableShapesWarnOnceAndCollideWithNothing) {
    LogCapture capture;
    GameObject& flat = GameObject::Create("flat");
    flat.AddComponent<BoxCollider2D>().SetSize({2.0f, 0.0f});
    GameObject& crossing = GameObject::Create("crossing");
    crossing.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    GameObject& dot = GameObject::Create("dot");
    dot.AddComponent<EdgeCollider2D>().SetPoints({{0.0f, 0.0f}});
    // Runs several steps, so a warning repeated per step would break the exact list below, which
    // follows creation order.
    Steps(3);
    EXPECT_EQ(capture.Warnings(),
              (std::vector<std::string>{
                  "BoxCollider2D on 'flat' has no usable shape (no area, too few points or a crossing outline); it "
                  "collides with nothing",
                  "PolygonCollider2D on 'crossing' has no usable shape (no area, too few points or a crossing outline); "
                  "it collides with nothing",
                  "EdgeCollider2D on 'dot' has no usable shape (no area, too few points or a crossing outline); it "
                  "collides with nothing"}));
    // x = 0.5 lies within both the flat box and the crossing outline; neither may be hit.
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 5.0f}, {0.0f, -1.0f}));
}

// A level's scenery leaves the shared static body all at once when its scene unloads; what
// the persistent scene keeps on that body still collides and is still found.
TEST_F(StaticBodyTest, UnloadingALevelKeepsThePersistentScenery) {
    GameObject& floor = StaticBox("floor", {-20.0f, -0.5f}, {4.0f, 1.0f});
    DontDestroyOnLoad(floor);
    GameObject& ball = Ball("ball", {-20.0f, 0.3f});
    DontDestroyOnLoad(ball);
    Listen(ball);
    SceneRegistry::Register("StaticBodyLevel", [this](Scene&) {
        // The platforms hang under one parent while loose stands alone, so the unload covers both
        // children and root objects.
        GameObject& platforms = GameObject::Create("platforms");
        for (int i = 0; i < 100; ++i)
            StaticBox("platform" + std::to_string(i), {2.0f * static_cast<float>(i), 0.0f}, {1.5f, 0.5f})
                .GetTransform()
                .SetParent(&platforms.GetTransform());
        StaticBox("loose", {0.0f, 5.0f}, {1.0f, 1.0f});
    });
    SceneRegistry::Register("StaticBodyEmpty", [](Scene&) {});
    SceneManager::LoadScene("StaticBodyLevel");
    Steps(20);
    ASSERT_TRUE(Physics2D::Raycast({14.0f, 3.0f}, {0.0f, -1.0f}));
    SceneManager::LoadScene("StaticBodyEmpty");
    Steps(20);
    EXPECT_FALSE(Physics2D::Raycast({14.0f, 3.0f}, {0.0f, -1.0f}));
    // Both loose and platform0 lay under this ray, so a leftover of either would be hit.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 8.0f}, {0.0f, -1.0f}));
    // The floor spans x from -22 to -18; x = -21 meets it and misses the ball at -20.
    const RaycastHit2D hit = Physics2D::Raycast({-21.0f, 3.0f}, {0.0f, -1.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "floor");
    // One Enter across both loads means that the ball's contact with the floor was never broken.
    EXPECT_EQ(log, (Log{"ball Enter floor"}));
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.03f);
}

}  // namespace
}  // namespace zorbin::test
