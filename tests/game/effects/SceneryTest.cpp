/*
 * Checks the components that turn, sway, lift, drift, snap, switch and recycle scenery, on a
 * headless backend that is stepped frame by frame. A test builds a handful of objects, moves a
 * camera, a player or a platform, steps the backend and compares the result with numbers worked
 * out by hand. Visibility runs through many of the tests: the camera is placed or panned so that a
 * prop comes into view or leaves it, and the component must switch itself or its targets to match.
 * Where a component needs its fields on waking, it is added to an inactive object that is
 * activated after they are set.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/PropArt.h"
#include "game/effects/ActivateOnNonTouchDevices.h"
#include "game/effects/ActivateOnTouchDevices.h"
#include "game/effects/ActivateOnVisible.h"
#include "game/effects/BGMountain.h"
#include "game/effects/Billboard.h"
#include "game/effects/DeactivateOnNonTouchDevices.h"
#include "game/effects/DeactivateOnTouchDevices.h"
#include "game/effects/EnableEmmisionOnVisible.h"
#include "game/effects/EnableOnVisible.h"
#include "game/effects/InstantiateSpringVisual.h"
#include "game/effects/MoveInDirection.h"
#include "game/effects/RecycleOnInvisible.h"
#include "game/effects/Rigidbody2DSinMove.h"
#include "game/effects/Rigidbody2DSinMoveAndRotation.h"
#include "game/effects/Rotate.h"
#include "game/effects/RotateByPlayerDistance.h"
#include "game/effects/RotateBySpeed.h"
#include "game/effects/SceneryManager.h"
#include "game/effects/SinMove.h"
#include "game/effects/Snap.h"
#include "game/effects/SpringVisual.h"
#include "game/effects/VisibilityChecker.h"
#include "game/gameplay/MainGameParts.h"

namespace zorbin {
namespace {

// Sixty frames make one second, so frame counts below read as times: 120 frames are two seconds.
constexpr float kDt = 1.0f / 60.0f;

// Angle between two orientations, degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative describe the same orientation, so the sign of the dot product
    // is dropped. The cap at 1 is needed because rounding can push the product slightly above it,
    // and acos would then return NaN.
    const float d = std::min(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
    // The dot product is the cosine of half the angle. For a quarter turn it is about 0.707, acos
    // gives 45 degrees, and doubling gives 90. The result is never negative, so it cannot tell
    // which way something turned.
    return glm::degrees(2.0f * std::acos(d));
}

// A small mesh a camera can see.
GameObject& Prop(const char* name, const glm::vec3& pos) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetPosition(pos);
    PropArt::Attach(go, PropArt::Crystal());
    return go;
}

// A camera 10 units in front of the z = 0 plane, looking along +z; it sees about ±9 units
// of x around its own.
struct Viewer {
    Camera* camera;
    Viewer(float x = 0.0f) {
        GameObject& go = GameObject::Create("Main Camera");
        go.SetTag("MainCamera");
        camera = &go.AddComponent<Camera>();
        MoveTo(x);
    }
    // Changes the position only. A rotation that a test gave the camera survives the move, which
    // the Billboard test relies on.
    void MoveTo(float x) { camera->GetTransform().SetPosition({x, 1.0f, -10.0f}); }
};

// Kinematic bodies are not pulled by gravity or pushed by contacts, so a test decides alone where
// they are and how fast they go.
Rigidbody2D& KinematicBody(const char* name, glm::vec2 pos) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetPosition({pos, 0.0f});
    auto& body = go.AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    return body;
}

TEST(Rotate, TurnsWithTheTimeSinceTheLevelLoadedWhileOnScreen) {
    HeadlessBackend backend;
    // Far from the prop at x = 0, so the test begins with it out of sight.
    Viewer viewer(100.0f);
    GameObject& prop = Prop("Windmill", {0, 1, 0});
    prop.GetTransform().SetLocalEulerAngles({0, 30, 0});
    auto& rotate = prop.AddComponent<Rotate>();
    // One degree per second on top of the 30 it was built with, taken from the level's clock and
    // not from the time spent on screen. At 3 s that is 33 degrees.
    auto expected = [] { return Transform::Euler({0.0f, 30.0f + Time::TimeSinceLevelLoad(), 0.0f}); };

    // Out of sight it is off and keeps its pose.
    backend.RunFrames(60, kDt);
    EXPECT_FALSE(rotate.Enabled());
    EXPECT_LT(AngleBetween(prop.GetTransform().LocalRotation(), Transform::Euler({0, 30, 0})), 1e-3f);

    viewer.MoveTo(0.0f);
    backend.RunFrames(120, kDt);
    EXPECT_TRUE(rotate.Enabled());
    // The 60 hidden frames count as well: 60 and 120 frames make 3 s.
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 3.0f, 1e-3f);
    EXPECT_LT(AngleBetween(prop.GetTransform().LocalRotation(), expected()), 0.01f);

    // Hidden for a while, it shows the right angle as soon as it is seen again.
    viewer.MoveTo(100.0f);
    backend.RunFrames(300, kDt);
    // Read after five seconds in the dark, to measure below how far the pose had fallen behind.
    const glm::quat frozen = prop.GetTransform().LocalRotation();
    EXPECT_FALSE(rotate.Enabled());
    viewer.MoveTo(0.0f);
    backend.RunFrames(2, kDt);
    // Five seconds hidden at one degree per second leave a gap of about 5 degrees. This shows that
    // the pose really had stood still, and the next check that it caught up at once and did not
    // carry on from the old angle.
    EXPECT_GT(AngleBetween(frozen, expected()), 4.9f);
    EXPECT_LT(AngleBetween(prop.GetTransform().LocalRotation(), expected()), 0.01f);
}

TEST(RotateBySpeed, LeansWithTheBodysSpeedEasedAtItsRate) {
    struct Case {
        float vx, target;
    };
    // The target is 6 degrees per unit of speed, held between -6 and 6. A speed of 0.5 gives 3,
    // while 1 and 4 both give 6.
    for (const Case c : {Case{-3.0f, -6.0f}, Case{-1.0f, -6.0f}, Case{0.0f, 0.0f}, Case{0.5f, 3.0f}, Case{1.0f, 6.0f},
                         Case{4.0f, 6.0f}}) {
        SCOPED_TRACE(c.vx);
        HeadlessBackend backend;
        Rigidbody2D& body = KinematicBody("Boat", {0, 0});
        body.SetVelocity({c.vx, 0.0f});
        GameObject& flag = GameObject::Create("Flag");
        flag.GetTransform().SetParent(&body.GetTransform(), false);
        // A tilt of its own, so the last check can show that leaning leaves it in place.
        flag.GetTransform().SetEulerAngles({10, 0, 0});
        auto& lean = flag.AddComponent<RotateBySpeed>();  // finds the body above it

        backend.Step(kDt);
        // One frame covers 4 / 60 of the way.
        EXPECT_NEAR(lean.CurrentRotation(), c.target * 4.0f * kDt, 1e-4f);
        // If 4/60 of the gap closes in each frame, 56/60 of it remains. After 180 more frames that
        // is about four millionths, far inside the tolerance.
        backend.RunFrames(180, kDt);
        EXPECT_NEAR(lean.CurrentRotation(), c.target, 1e-3f);
        // About z only; the tilt about x stays.
        EXPECT_LT(AngleBetween(flag.GetTransform().Rotation(), Transform::Euler({10, 0, c.target})), 0.01f);
    }
}

TEST(RotateByPlayerDistance, TurnsAsThePlayerNearsTheTurningPoint) {
    HeadlessBackend backend;
    GameObject& player = GameObject::Create("Player");
    // Builds two gates that differ only in the stop flag and stand in the same place, so any
    // difference in their angles comes from that flag.
    auto make = [&](bool stop) {
        GameObject& go = GameObject::Create("Gate");
        go.GetTransform().SetPosition({10, 0, 0});
        go.SetActive(false);
        auto& turn = go.AddComponent<RotateByPlayerDistance>();
        turn._endRotation = {0, 0, 90};
        turn._stopWhenPlayerIsOnTheRightSide = stop;
        turn._playerTransform = &player.GetTransform();
        go.SetActive(true);
        return &turn;
    };
    RotateByPlayerDistance* free = make(false);
    RotateByPlayerDistance* stopping = make(true);
    // Measured from the unturned pose and without a sign, so it shows how far a gate has turned
    // but not which way.
    auto angle = [](RotateByPlayerDistance* r) { return AngleBetween(r->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)); };

    // The turning point is 0.5 left of the gate, x0 = 9.5; the turn spans 5 units either side.
    struct Step {
        float playerX;
        float freeAngle, stoppingAngle;
    };
    // The rows run in order on the same two gates, so each starts from what the row before left
    // behind. At x = 7 the player is 2.5 of 5 units into the turn, half of it, and half of 90 is
    // 45. At 12 the player is 2.5 units past the turning point, which gives 45 again for the free
    // gate. The step to 4.49 keeps the 45 and does not reset it to 0.
    const Step steps[] = {
        {2.0f, 0.0f, 0.0f},
        {7.0f, 45.0f, 45.0f},    // halfway: the ease-in-out curve is at 0.5
        {4.49f, 45.0f, 45.0f},   // more than 5.5 left of the gate: nothing changes
        {9.5f, 90.0f, 90.0f},    // at 0.5 left of it: the end of the curve
        {12.0f, 45.0f, 90.0f},   // past it: the free gate turns back, the other settled for good
        {7.0f, 45.0f, 90.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.playerX);
        player.GetTransform().SetPosition({s.playerX, 1, 0});
        backend.Step(kDt);
        EXPECT_NEAR(angle(free), s.freeAngle, 0.01f);
        EXPECT_NEAR(angle(stopping), s.stoppingAngle, 0.01f);
    }
    EXPECT_TRUE(free->Enabled());
    // The stopping gate has switched itself off, which is why the last two rows no longer move it.
    EXPECT_FALSE(stopping->Enabled());
}

TEST(SinMove, FollowsACosineOfThePlayersPosition) {
    HeadlessBackend backend;
    // The player is taken from the game scene's registry.
    Rigidbody2D& player = KinematicBody("Player", {0, 0});
    GameObject::Create("MainGameParts").AddComponent<MainGameParts>()._playerRigidbody2D = &player;
    struct Case {
        float timingOffset, playerX, y;
    };
    // The height is 2 + 0.5 k, where k is a cosine that repeats with every unit the player moves.
    // At 3.25 the player is a quarter period from the buoy's x, so k = 0 and y = 2. A timing
    // offset of 1 shifts the wave by half a period, so at x = 3 k is -1 and y = 1.5.
    for (const Case c : {Case{0.0f, 3.0f, 2.5f}, Case{0.0f, 3.5f, 1.5f}, Case{0.0f, 3.25f, 2.0f}, Case{0.0f, 4.0f, 2.5f},
                         Case{0.0f, -7.0f, 2.5f}, Case{1.0f, 3.0f, 1.5f}, Case{0.5f, 3.0f, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << c.timingOffset << " at " << c.playerX);
        // A new buoy for each case, so none starts from a position that an earlier case had moved.
        GameObject& buoy = GameObject::Create("Buoy");
        buoy.GetTransform().SetPosition({3, 2, 0});
        auto& move = buoy.AddComponent<SinMove>();
        move._offset = {0, 0.5f, 0};
        move._timingOffset = c.timingOffset;
        player.GetTransform().SetPosition({c.playerX, 0, 0});
        backend.Step(kDt);
        EXPECT_NEAR(buoy.GetTransform().Position().y, c.y, 1e-4f);
        EXPECT_NEAR(buoy.GetTransform().Position().x, 3.0f, 1e-6f);
        Destroy(&buoy);
    }
}

TEST(Rigidbody2DSinMove, MovesItsBodyOnThePlayersPositionOrOnTime) {
    // Steps of exactly one frame each.
    constexpr float kStep = 0.02f;
    HeadlessBackend backend;
    Rigidbody2D& player = KinematicBody("Player", {5, 0});
    Rigidbody2D& plain = KinematicBody("Plain", {5, 1});
    auto& plainMove = plain.GetGameObject().AddComponent<Rigidbody2DSinMove>();
    plainMove._offset = {0, 1};
    plainMove._playerRigidbody2D = &player;
    // The two bodies differ only in what drives the wave, the player's position or the clock.
    auto makeRocking = [&](bool byPlayer) {
        Rigidbody2D& body = KinematicBody("Rocking", {5, 1});
        // The swing goes 20 degrees either way around this starting angle, so the rotation runs
        // between 30 and -10.
        body.SetRotation(10.0f);
        auto& move = body.GetGameObject().AddComponent<Rigidbody2DSinMoveAndRotation>();
        move._offset = {0, 1};
        move._rotationOffset = 20.0f;
        move._usePlayerDistance = byPlayer;
        move._playerRigidbody2D = &player;
        if (!byPlayer) move._speed = 0.25f;  // one period in 4 s
        return &body;
    };
    Rigidbody2D* byPlayer = makeRocking(true);
    Rigidbody2D* byTime = makeRocking(false);

    backend.Step(kStep);
    EXPECT_NEAR(plain.Position().y, 2.0f, 1e-4f);  // player at the start x: k = 1
    EXPECT_NEAR(byPlayer->Position().y, 2.0f, 1e-4f);
    // With k = 1 the full rotation offset is added: 10 + 20.
    EXPECT_NEAR(byPlayer->Rotation(), 30.0f, 1e-3f);

    player.SetPosition({5.5f, 0});
    backend.Step(kStep);
    EXPECT_NEAR(plain.Position().y, 0.0f, 1e-4f);  // half a unit on: k = -1
    EXPECT_NEAR(plain.Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(byPlayer->Position().y, 0.0f, 1e-4f);
    // With k = -1 it is taken away: 10 - 20. Height and rotation share the same k.
    EXPECT_NEAR(byPlayer->Rotation(), -10.0f, 1e-3f);

    // On time, the player's position plays no part: a quarter period at 1 s, half at 2 s.
    backend.RunFrames(48, kStep);
    // Two single steps and 48 more at 0.02 s each make 1 s. With a period of 4 s that is a
    // quarter, where k = 0 and the body is back at its starting height and angle.
    EXPECT_NEAR(Time::FixedTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(byTime->Position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(byTime->Rotation(), 10.0f, 0.01f);
    backend.RunFrames(50, kStep);
    // At 2 s half the period is over and k = -1, although the player has not moved in the
    // meantime.
    EXPECT_NEAR(byTime->Position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(byTime->Rotation(), -10.0f, 0.01f);
    // Moved, not pushed: nothing carries over into the body's own velocity.
    EXPECT_NEAR(glm::length(byTime->Velocity()), 0.0f, 1e-5f);
}

TEST(BGMountain, RisesIntoPlaceAndStartsOverWhenReactivated) {
    HeadlessBackend backend;
    GameObject& range = GameObject::Create("Mountains");
    range.SetActive(false);
    GameObject& mesh = GameObject::Create("Mesh");
    mesh.GetTransform().SetParent(&range.GetTransform(), false);
    auto& mountain = range.AddComponent<BGMountain>();
    mountain._meshTransform = &mesh.GetTransform();
    mountain._startOffset = {0, -8, 0};
    auto y = [&] { return mesh.GetTransform().LocalPosition().y; };

    range.SetActive(true);
    // No frame has run yet, so activation itself must put the mesh at the bottom. Otherwise it
    // could be drawn in its final place first.
    EXPECT_FLOAT_EQ(y(), -8.0f);
    backend.RunFrames(60, kDt);
    // Halfway through the ease-in-out it is halfway up.
    EXPECT_NEAR(y(), -4.0f, 0.3f);

    // Off and on again midway: back to the bottom, then the whole rise once more.
    range.SetActive(false);
    range.SetActive(true);
    // Back at the bottom straight away, with nothing left of the height already reached.
    EXPECT_FLOAT_EQ(y(), -8.0f);
    float previous = y();
    for (int i = 0; i < 110; ++i) {
        backend.Step(kDt);
        // Equality is allowed because the ease is so flat at its ends that two frames may give the
        // same height.
        EXPECT_GE(y(), previous);
        previous = y();
    }
    // After 110 frames the mesh is still slightly short of its place, and after 125 it has
    // arrived. A restart that kept part of the first second would have finished earlier and fail
    // here.
    EXPECT_LT(y(), -0.001f);
    backend.RunFrames(15, kDt);
    // An exact comparison: the rise must end on zero itself and not merely close to it.
    EXPECT_EQ(mesh.GetTransform().LocalPosition(), glm::vec3(0.0f));
}

// A prop that switches things with its visibility, and a camera that pans over it.
TEST(VisibilityComponents, FollowTheirRendererAsTheCameraPasses) {
    HeadlessBackend backend;
    Viewer viewer(0.0f);
    // The camera sees about 9 units to each side, so while it pans from 0 to 40 the prop is in
    // view from roughly x = 11 to x = 29.
    GameObject& prop = Prop("Lantern", {20, 1, 0});
    // Inactive while the components are added, so they wake only after their targets are set.
    prop.SetActive(false);
    GameObject& glow = GameObject::Create("Glow");
    glow.GetTransform().SetParent(&prop.GetTransform(), false);
    GameObject& worker = GameObject::Create("Worker");
    auto& work = worker.AddComponent<MoveInDirection>();
    auto& sparks = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
    sparks.Settings().playOnAwake = true;

    prop.AddComponent<ActivateOnVisible>()._gameObjects = {&glow};
    auto& enabler = prop.AddComponent<EnableOnVisible>();
    enabler._components = {&work};
    std::vector<bool> reported;
    const Subscription visibilityChanged = enabler.VisibilityChangedEvent.Add([&](bool v) { reported.push_back(v); });
    prop.AddComponent<EnableEmmisionOnVisible>()._particleSystems = {&sparks};
    auto& checker = prop.AddComponent<VisibilityChecker>();
    int shown = 0, hidden = 0;
    const Subscription becameVisible = checker.BecameVisibleEvent.Add([&] { ++shown; });
    const Subscription becameInvisible = checker.BecameInvisibleEvent.Add([&] { ++hidden; });
    prop.SetActive(true);

    // Off from the moment they are made.
    EXPECT_FALSE(glow.ActiveSelf());
    EXPECT_FALSE(work.Enabled());
    EXPECT_FALSE(sparks.EmissionEnabled());

    const MeshRenderer& renderer = *prop.GetComponent<MeshRenderer>();
    int framesSeen = 0;
    // Starts and ends 20 units away from the prop, so the pan holds exactly one appearance and one
    // disappearance.
    for (float x = 0.0f; x <= 40.0f; x += 0.5f) {
        viewer.MoveTo(x);
        backend.Step(kDt);
        const bool seen = renderer.IsVisible();
        framesSeen += seen;
        // Compared within the same frame: the targets must follow the renderer without lagging a
        // frame behind.
        EXPECT_EQ(glow.ActiveSelf(), seen) << x;
        EXPECT_EQ(work.Enabled(), seen) << x;
        EXPECT_EQ(sparks.EmissionEnabled(), seen) << x;
    }
    // Guards the comparisons above, which would also hold if the prop had never been seen. About
    // 18 units of view in steps of 0.5 should give some 36 frames.
    EXPECT_GT(framesSeen, 10);
    EXPECT_FALSE(renderer.IsVisible());
    // One report for each change. Switching the targets off at the start must not be reported as a
    // change.
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST(SceneryManager, RefusesDriftsItCouldNotKeepOutOfSight) {
    HeadlessBackend backend;
    GameObject& parent = Prop("Parent", {0, 1, 0});
    GameObject& child = Prop("Child", {1, 1, 0});
    child.GetTransform().SetParent(&parent.GetTransform());
    GameObject& bare = GameObject::Create("Bare");
    auto& drifts = GameObject::Create("Drifts").AddComponent<SceneryManager>();
    // One reason for refusal in each row: the child hangs under a parent, the second velocity has
    // a z part, and the bare object has nothing to draw.
    const struct {
        GameObject* object;
        glm::vec3 velocity;
    } refused[] = {{&child, {0.2f, 0, 0}}, {&parent, {0.2f, 0, 0.1f}}, {&bare, {0.2f, 0, 0}}};
    for (const auto& c : refused) {
        std::string error;
        EXPECT_FALSE(drifts.AddDrift(*c.object, c.velocity, error)) << c.object->Name();
        // The message must name the object, so that whoever placed it can find it.
        EXPECT_NE(error.find(c.object->Name()), std::string::npos) << error;
    }
    EXPECT_EQ(drifts.DriftCount(), 0);
    std::string error;
    // The same object with a drift in x and y only is accepted, so it was the z part that was
    // refused before, not the fact that it has a child.
    EXPECT_TRUE(drifts.AddDrift(parent, {0.2f, 0.1f, 0}, error)) << error;
    EXPECT_EQ(drifts.DriftCount(), 1);
}

// Kept across loads (as a level's unchanging part may be): a level load starts every drift
// again from where it was built, and one far out of view is left alone meanwhile.
TEST(SceneryManager, MovesOnlyWhatIsInViewAndStartsAgainOnALevelLoad) {
    HeadlessBackend backend;
    SceneRegistry::Register("Next", [](Scene&) {});
    Viewer viewer(0.0f);
    // The camera has to outlive the load as well, or nothing would be in view afterwards.
    DontDestroyOnLoad(viewer.camera->GetGameObject());
    GameObject& near = Prop("Near", {2, 1, 0});
    GameObject& far = Prop("Far", {200, 1, 0});
    GameObject& holder = GameObject::Create("Drifts");
    auto& drifts = holder.AddComponent<SceneryManager>();
    std::string error;
    const glm::vec3 v{0.5f, 0.0f, 0.0f};
    ASSERT_TRUE(drifts.AddDrift(near, v, error)) << error;
    ASSERT_TRUE(drifts.AddDrift(far, v, error)) << error;
    for (GameObject* go : {&near, &far, &holder}) DontDestroyOnLoad(*go);
    backend.RunFrames(30, kDt);
    // After 30 frames the prop must have covered more than 29 frames of drift, about 0.24 units.
    // This leaves a frame for visibility to set in.
    EXPECT_GT(near.GetTransform().Position().x, 2.0f + 29.0f * kDt * v.x);
    EXPECT_EQ(far.GetTransform().Position().x, 200.0f);
    // Only the near prop had its transform written. The far one costs no write while it is out of
    // view.
    EXPECT_EQ(drifts.LastWritten(), 1);

    SceneManager::LoadScene("Next");
    backend.Step(kDt);
    // One frame of drift from the built position, 2 + 0.5 / 60. The quarter unit or so gathered
    // before the load must be gone.
    EXPECT_EQ(near.GetTransform().Position(), glm::vec3(2, 1, 0) + v * kDt);
    EXPECT_EQ(far.GetTransform().Position().x, 200.0f);
}

TEST(Billboard, FacesTheCameraOnlyWhileSeen) {
    HeadlessBackend backend;
    Viewer viewer(0.0f);
    viewer.camera->GetTransform().SetEulerAngles({8, -5, 0});
    GameObject& sign = Prop("Sign", {2, 1, 0});
    sign.AddComponent<Billboard>();
    backend.RunFrames(3, kDt);
    // Facing means sharing the camera's rotation, not pointing at its position, so a sign off to
    // the side gets the same angles as one straight ahead.
    EXPECT_LT(AngleBetween(sign.GetTransform().Rotation(), viewer.camera->GetTransform().Rotation()), 0.01f);

    viewer.MoveTo(200.0f);
    backend.RunFrames(2, kDt);
    EXPECT_FALSE(sign.GetComponent<Billboard>()->Enabled());
    // Turned while the sign is hidden. The sign must keep the old angles below, which shows that
    // it no longer follows.
    viewer.camera->GetTransform().SetEulerAngles({0, 0, 0});
    backend.RunFrames(3, kDt);
    EXPECT_LT(AngleBetween(sign.GetTransform().Rotation(), Transform::Euler({8, -5, 0})), 0.01f);
}

// Fills the prefab's root with five rings. Their order in the list decides their place: the first
// goes to the anchor and the last to the foot.
void BuildSpring(GameObject& root) {
    auto& spring = root.AddComponent<SpringVisual>();
    for (int i = 0; i < 5; ++i) {
        GameObject& ring = GameObject::Create("Ring");
        ring.GetTransform().SetParent(&root.GetTransform(), false);
        spring._ringsTransforms.push_back(&ring.GetTransform());
    }
}

TEST(SpringVisual, RingsSpreadFromTheFootToTheAnchorOnThePlatform) {
    HeadlessBackend backend;
    Prefab springPrefab("Spring", BuildSpring);
    GameObject& holder = GameObject::Create("Holder");
    holder.GetTransform().SetPosition({4, 0, 0});
    GameObject& platform = GameObject::Create("Platform");
    platform.GetTransform().SetPosition({4, 2.5f, 0});
    auto& enabler = platform.AddComponent<EnableOnVisible>();

    GameObject& marker = GameObject::Create("SpringPlace");
    marker.SetActive(false);
    // The spring is expected under this same holder, so the marker's local position can be
    // compared with the spring's directly.
    marker.GetTransform().SetParent(&holder.GetTransform(), false);
    marker.GetTransform().SetLocalPosition({0, 2, 0});
    auto& place = marker.AddComponent<InstantiateSpringVisual>();
    place._springVisualPrefab = &springPrefab;
    place._targetTransform = &platform.GetTransform();
    place._enableOnVisible = &enabler;
    marker.SetActive(true);

    // Made beside the marker, in its place.
    SpringVisual* spring = nullptr;
    // Looks among the holder's children because the spring is made as a sibling of the marker, not
    // below it.
    for (Transform* child : holder.GetTransform().Children())
        if (auto* s = child->GetGameObject().GetComponent<SpringVisual>()) spring = s;
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->GetTransform().LocalPosition(), glm::vec3(0, 2, 0));
    // The foot: 0.2 + 0.1 below the spring.
    EXPECT_NEAR(glm::distance(spring->StartPos(), glm::vec3(4, 1.7f, 0)), 0.0f, 1e-5f);

    auto ringYs = [&] {
        std::vector<float> ys;
        for (Transform* r : spring->_ringsTransforms) ys.push_back(r->Position().y);
        return ys;
    };
    auto expectRings = [&](float anchorY) {
        const auto ys = ringYs();
        // Five rings split the stretch into four equal parts. With the anchor at 1.9 and the foot
        // at 1.7 they lie at 1.9, 1.85, 1.8, 1.75 and 1.7.
        for (size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], anchorY + (1.7f - anchorY) * static_cast<float>(i) / 4.0f, 1e-5f) << i;
    };
    backend.Step(kDt);
    expectRings(1.9f);  // the anchor: 0.1 below the spring, carried by the platform
    // The platform rises by 1 and takes the anchor along to 2.9. The foot stays at 1.7, so the
    // gaps between the rings grow from 0.05 to 0.3.
    platform.GetTransform().SetPosition({4, 3.5f, 0});
    backend.Step(kDt);
    expectRings(2.9f);

    // Off screen it stops following.
    enabler.VisibilityChangedEvent.Invoke(false);
    // There is no camera in this test. The event is raised by hand, which tests the link between
    // enabler and spring without any rendering.
    EXPECT_FALSE(spring->Enabled());
    platform.GetTransform().SetPosition({4, 2.5f, 0});
    backend.Step(kDt);
    expectRings(2.9f);
    enabler.VisibilityChangedEvent.Invoke(true);
    backend.Step(kDt);
    // Back on, the rings go straight to where the platform is now.
    expectRings(1.9f);
}

TEST(Snap, LeavesARunningLevelAlone) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("Rock");
    go.GetTransform().SetPosition({0.3f, 1.7f, 2.5f});
    // Called outright, and still the position must not change.
    go.AddComponent<Snap>().SnapPosition();
    EXPECT_EQ(go.GetTransform().Position(), glm::vec3(0.3f, 1.7f, 2.5f));

    // The rule a level tool would apply: halves go to the even multiple.
    EXPECT_EQ(Snap::Snapped({2.5f, -1.5f, 0.3f}, {1, 1, 0.25f}, {0, 0, 0}), glm::vec3(2, -2, 0.25f));
    // An offset of 0.5 moves the x grid to 0.5, 1.5, 2.5, so 2.5 is on it already. In y the tie at
    // 3.5 goes to 4.
    EXPECT_EQ(Snap::Snapped({2.5f, 3.5f, 0}, {1, 1, 1}, {0.5f, 0, 0}), glm::vec3(2.5f, 4, 0));
    // One step of zero turns off the snapping for the whole point: x keeps 2.4 although its own
    // step is 1, and the offsets of 9 play no part.
    EXPECT_EQ(Snap::Snapped({2.4f, 1, 1}, {1, 0, 1}, {9, 9, 9}), glm::vec3(2.4f, 1, 1));
}

// The mesh comes along because the recycling depends on visibility, and an object with nothing to
// draw is never seen.
void BuildLeaf(GameObject& root) {
    PropArt::Attach(root, PropArt::Coin());
    root.AddComponent<RecycleOnInvisible>();
}

TEST(RecycleOnInvisible, ReturnsThePooledObjectOnceOutOfSight) {
    HeadlessBackend backend;
    Viewer viewer(0.0f);
    Prefab leaf("Leaf", BuildLeaf);
    GameObject* go = ObjectPool::Spawn(leaf, {1, 1, 0});
    ASSERT_NE(go, nullptr);
    // The leaf must stay active as long as it is in view.
    backend.RunFrames(3, kDt);
    EXPECT_TRUE(go->ActiveSelf());

    viewer.MoveTo(100.0f);
    backend.RunFrames(2, kDt);
    EXPECT_FALSE(go->ActiveSelf());
    // The leaf has gone back to the pool and waits there; it was not destroyed.
    EXPECT_EQ(ObjectPool::IdleCount(leaf), 1);
    // The pool hands out the very same object again, and the instance count below stays at 1
    // because no second one was built.
    EXPECT_EQ(ObjectPool::Spawn(leaf, {100, 1, 0}), go);
    EXPECT_EQ(ObjectPool::InstanceCount(leaf), 1);
}

TEST(TouchDeviceComponents, BehaveAsOnATouchScreen) {
    HeadlessBackend backend;
    GameObject& touchHint = GameObject::Create("TouchHint");
    touchHint.SetActive(false);
    GameObject& keyHint = GameObject::Create("KeyHint");
    keyHint.SetActive(false);
    // A lambda's template argument is awkward to name at the call, so the component type travels
    // in an empty tag value and is read back from the tag's type.
    auto pointAt = [](const char* name, GameObject& target, auto tag) {
        GameObject& go = GameObject::Create(name);
        go.SetActive(false);
        go.AddComponent<typename decltype(tag)::type>()._gameObject = &target;
        go.SetActive(true);
    };
    pointAt("ShowTouch", touchHint, std::type_identity<ActivateOnTouchDevices>{});
    pointAt("ShowKeys", keyHint, std::type_identity<ActivateOnNonTouchDevices>{});
    GameObject& keyboardOnly = GameObject::Create("KeyboardOnly");
    // These two take no target: they switch the object they sit on, and so can be added while it
    // is active.
    keyboardOnly.AddComponent<DeactivateOnTouchDevices>();
    GameObject& mouseHint = GameObject::Create("MouseHint");
    mouseHint.AddComponent<DeactivateOnNonTouchDevices>();
    backend.Step(kDt);

    // The headless backend counts as a touch device here. Each pair of opposite components must
    // therefore split: one target is switched and the other keeps the state it was made with.
    EXPECT_TRUE(touchHint.ActiveSelf());
    EXPECT_FALSE(keyHint.ActiveSelf());
    EXPECT_FALSE(keyboardOnly.ActiveSelf());
    EXPECT_TRUE(mouseHint.ActiveSelf());
}

}  // namespace
}  // namespace zorbin
