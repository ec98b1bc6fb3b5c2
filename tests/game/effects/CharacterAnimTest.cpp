/*
 * Tests the animated figure of the player: animator parameters, body states, foot events, the turn
 * and tint on a colour switch, and the skate gauge. Two setups are used. Probe has the real
 * components but takes its velocity and contacts from the test, which allows exact numbers.
 * LevelRun plays a small real level with scripted jumps and shows that the same parts work in
 * sequence. In both, the rig is built on the player's "Character" object, and results are read
 * from the animator or the rig's parts after stepping frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/art/ArtPalette.h"
#include "game/art/ArtTextures.h"
#include "game/audio/PlayerSounds.h"
#include "game/core/ExtensionMethods.h"
#include "game/effects/CharacterAnimEvents.h"
#include "game/effects/CharacterAnimsController.h"
#include "game/effects/CharacterColorSwitchRotation.h"
#include "game/effects/CharacterColors.h"
#include "game/effects/CharacterRig.h"
#include "game/effects/PlayerMeshController.h"
#include "game/effects/SkateIndicator.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/scenes/PlayerPrefab.h"
#include "tests/game/audio/SoundRig.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace zorbin::test {
namespace {

using AnimType = CharacterAnimsController::CharacterAnimTypeEnum;
// Frame length in seconds. Several expected values below are worked out from it, so changing it
// changes them.
constexpr float kDt = 0.02f;

// Unit normal tilted away from straight up. A side of -1 tips it to the left, which means ground
// rising to the right: 30 degrees gives about (-0.5, 0.87).
glm::vec2 NormalAt(float degreesFromUp, float side) {
    const float a = glm::radians(degreesFromUp);
    return {side * std::sin(a), std::cos(a)};
}

// The player's parts without its rules: velocity and contacts are whatever the test sets
// (no gravity, no forces), and the animated figure on its "Character" object as the game
// builds it.
struct Probe {
    HeadlessBackend backend;
    GameObject* player = nullptr;
    Rigidbody2D* body = nullptr;
    CircleCollider2D* collider = nullptr;
    GroundedCheck* ground = nullptr;
    PlayerColor* color = nullptr;
    SpeedUpPickupPlayerBoost* boost = nullptr;
    // Serves only as the other party in the contacts that Touch and Leave report.
    BoxCollider2D* surface = nullptr;
    CharacterRig rig;
    // Applied to the body again before each frame by Run.
    glm::vec2 velocity{0.0f};

    Probe() {
        GameObject::Create("Managers").AddComponent<SpeedUpPickupManager>();
        GameObject& p = GameObject::Create("Player");
        body = &p.AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetFreezeRotation(true);
        collider = &p.AddComponent<CircleCollider2D>();
        collider->SetRadius(PlayerPrefab::kRadius);
        p.AddComponent<PlayerJump>();
        auto& move = p.AddComponent<PlayerMovement>();
        // With these two on, PlayerMovement would change the velocity that the test has set.
        move.SetDisableAcceleration(true);
        move.SetDisableFriction(true);
        color = &p.AddComponent<PlayerColor>();
        ground = &p.AddComponent<GroundedCheck>();
        ground->_groundLayerMask = 0;  // the normal is the touched surface's
        boost = &p.AddComponent<SpeedUpPickupPlayerBoost>();
        GameObject& character = GameObject::Create("Character");
        character.GetTransform().SetParent(&p.GetTransform(), false);
        player = &p;
        GameObject& s = GameObject::Create("Surface");
        s.GetTransform().SetPosition({100.0f, 100.0f, 0.0f});  // never touches for real
        surface = &s.AddComponent<BoxCollider2D>();
        rig = CharacterRig::Build(character, p, PlayerPrefab::kRadius);
        backend.Step(0.0f);  // starts everything, moves nothing
    }

    // Hands the ground check a collision by direct call. Calling it again without Leave replaces
    // the normal of the same surface, as the wall test does.
    void Touch(glm::vec2 normal) {
        const ContactPoint2D contact{{0.0f, 0.0f}, normal, 0.0f};
        ground->OnCollisionEnter2D(Collision2D(*surface, *collider, {}, std::span(&contact, 1)));
    }
    void Leave() { ground->OnCollisionExit2D(Collision2D(*surface, *collider, {}, {})); }
    // The half added before the cast rounds to the nearest frame count. Without it, 0.06 / 0.02
    // could come out just below 3 and lose a frame.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            // Set before each step, so whatever a step does to the velocity cannot build up over a
            // run.
            body->SetVelocity(velocity);
            backend.Step(kDt);
        }
    }
    float Float(const char* name) const { return rig.animator->GetFloat(name); }
    bool Bool(const char* name) const { return rig.animator->GetBool(name); }
};

TEST(CharacterAnimsController, SlopeAndContactParameters) {
    struct Case {
        const char* what;
        bool touching;
        glm::vec2 normal;
        // 0.5 is flat, and the range 0 to 1 spans 45 degrees down to 45 degrees up: 30 degrees
        // rising gives 0.5 + 30 / 90 = 0.8333, descending 0.1667. A zero normal counts as flat
        // floor; ceilings leave the value at 0.5.
        float skateAngle;
        bool floor, ceiling;
    };
    const Case cases[] = {
        {"nothing touched", false, {0, 0}, 0.5f, false, false},
        {"flat floor", true, {0, 1}, 0.5f, true, false},
        {"30 degrees rising ahead", true, NormalAt(30, -1), 0.8333f, true, false},
        {"30 degrees descending", true, NormalAt(30, +1), 0.1667f, true, false},
        {"45 degrees rising ahead", true, NormalAt(45, -1), 1.0f, true, false},
        {"degenerate normal", true, {0, 0}, 0.5f, true, false},
        {"ceiling", true, {0, -1}, 0.5f, false, true},
        {"overhang at 125 degrees", true, NormalAt(125, 1), 0.5f, false, true},
    };
    for (const Case& c : cases) {
        // A new probe for each row, since the slope value is smoothed and would otherwise start
        // from the previous row's result.
        Probe p;
        if (c.touching) p.Touch(c.normal);
        // Two seconds are enough for the smoothing to settle within the tolerance.
        p.Run(2.0f);
        EXPECT_NEAR(p.Float("SkateAngle"), c.skateAngle, 1e-3f) << c.what;
        EXPECT_EQ(p.Bool("FloorGrounded"), c.floor) << c.what;
        EXPECT_EQ(p.Bool("CeilingHit"), c.ceiling) << c.what;
    }
}

TEST(CharacterAnimsController, WallFreezesTheSlopeAndLeavingRelaxesIt) {
    Probe p;
    p.Touch(NormalAt(30, -1));
    // Five frames only, which leaves the value on its way from 0.5 to 0.8333.
    p.Run(0.1f);
    const float partWay = p.Float("SkateAngle");
    EXPECT_GT(partWay, 0.6f);
    EXPECT_LT(partWay, 0.8f);
    p.Touch({-1.0f, 0.0f});  // the same surface now reports a wall
    p.Run(1.0f);
    // A wall is neither floor nor ceiling, and the value holds where it was for a whole second
    // instead of drifting to either end.
    EXPECT_FLOAT_EQ(p.Float("SkateAngle"), partWay);
    EXPECT_FALSE(p.Bool("FloorGrounded"));
    EXPECT_FALSE(p.Bool("CeilingHit"));
    p.Leave();
    p.Run(2.0f);
    EXPECT_NEAR(p.Float("SkateAngle"), 0.5f, 1e-3f);
}

TEST(CharacterAnimsController, JumpPoseAndRunCycleSpeedFollowTheVelocity) {
    struct Case {
        glm::vec2 velocity;
        float jumpParam, runningSpeed;
    };
    // The jump value follows 0.5 - 0.2 * vertical speed, kept within 0 and 1: a speed of 1 gives
    // 0.3, and -10 stops at 1. The running speed follows the horizontal speed / 4 between 0.05 and
    // 1.5, so 8 gives 1.5 rather than 2, and running backwards gives the minimum.
    for (const Case& c : {Case{{4, 2.5f}, 0.0f, 1.0f}, Case{{8, -2.5f}, 1.0f, 1.5f}, Case{{0, 0}, 0.5f, 0.05f},
                          Case{{-3, 1.0f}, 0.3f, 0.05f}, Case{{2, -10}, 1.0f, 0.5f}}) {
        Probe p;
        p.velocity = c.velocity;
        p.Run(5.0f);
        EXPECT_NEAR(p.Float("JumpParam"), c.jumpParam, 1e-3f) << c.velocity.x << ", " << c.velocity.y;
        EXPECT_NEAR(p.Float("RunningSpeed"), c.runningSpeed, 1e-5f) << c.velocity.x << ", " << c.velocity.y;
    }
    // The vertical speed is smoothed at 2 per second: one 0.02 s frame takes 4 % of a change.
    Probe p;
    p.velocity = {0.0f, -2.5f};
    p.Run(kDt);
    // The smoothed speed after one frame is 4 % of -2.5, that is -0.1, which moves the value from
    // 0.5 to 0.52.
    EXPECT_NEAR(p.Float("JumpParam"), 0.5f + 0.2f * 2.5f * 0.04f, 1e-5f);
}

// The rows bracket the slope limit between 25 and 35 degrees. The direction of running does not
// matter, but a speed of 0.05 is too little to count as running.
TEST(PlayerMeshController, RunningLayerWeighsOneOnlyWhileRunningAlongAFloor) {
    struct Case {
        const char* what;
        bool touching;
        glm::vec2 normal, velocity;
        float weight;
    };
    const Case cases[] = {
        {"running on the flat", true, {0, 1}, {4, 0}, 1},
        {"running backwards", true, {0, 1}, {-4, 0}, 1},
        {"degenerate normal", true, {0, 0}, {4, 0}, 1},
        {"25 degree slope", true, NormalAt(25, -1), {4, 0}, 1},
        {"35 degree slope", true, NormalAt(35, 1), {4, 0}, 0},
        {"standing still", true, {0, 1}, {0.05f, 0}, 0},
        {"in the air", false, {0, 1}, {4, 0}, 0},
    };
    for (const Case& c : cases) {
        Probe p;
        if (c.touching) p.Touch(c.normal);
        p.velocity = c.velocity;
        // One frame must do: the weight jumps between 0 and 1 without a blend, which is why it is
        // compared exactly.
        p.Run(kDt);
        EXPECT_EQ(p.rig.animator->GetLayerWeight(PlayerMeshController::kRunningLayer), c.weight) << c.what;
    }
}

// Reads "Jump" after the animator's evaluation and before the controller clears it.
class JumpProbe final : public Component {
public:
    // The low order puts this LateUpdate ahead of the controller's. Run after it, the probe would
    // find the flag already cleared.
    JumpProbe() { SetExecutionOrder(-1000); }
    void LateUpdate() override {
        // The animator is null until the test assigns it, and frames may pass before that.
        if (animator && animator->GetBool("Jump")) seen.push_back(Time::FrameCount());
    }
    Animator* animator = nullptr;
    // Frame numbers at which the flag was set, directly comparable with the frames noted by the
    // jump event.
    std::vector<int> seen;
};

// Name of the current state on layer 0, or "?" if it is none of those listed, so a failed
// comparison prints something readable.
std::string BodyState(Animator& a) {
    for (const char* s : {"Run", "JumpStart", "Air", "Land", "Bonk", "Skate", "SkateJump", "SkateAir", "SkateLand"})
        if (a.GetCurrentAnimatorStateInfo(0).IsName(s)) return s;
    return "?";
}

// The figure built on a level's player as the game builds it.
CharacterRig RigOn(LevelRun& run) {
    GameObject& player = run.player->GetGameObject();
    return CharacterRig::Build(player.GetTransform().Find("Character")->GetGameObject(), player, PlayerPrefab::kRadius);
}

TEST(CharacterAnimsController, EachJumpIsSeenByExactlyOneEvaluation) {
    LevelRun run(Level(Box(50, 0.25f, 100, 0.5f, "NeutralGround")));
    ASSERT_NE(run.player, nullptr);
    CharacterRig rig = RigOn(run);
    auto& probe = run.player->GetGameObject().AddComponent<JumpProbe>();
    probe.animator = rig.animator;
    auto* ground = run.player->GetComponent<GroundedCheck>();
    ASSERT_TRUE(run.RunUntil([&] { return ground->IsGrounded(); }, 200));
    // Gives the landing from the start position time to play out, so the jump begins from the
    // running state.
    run.Run(20);
    EXPECT_EQ(BodyState(*rig.animator), "Run");

    std::vector<int> jumps;
    const Subscription playerDidJump =
        run.player->GetComponent<PlayerJump>()->PlayerDidJumpEvent.Add([&](int) { jumps.push_back(Time::FrameCount()); });
    // Two presses 12 frames apart, each released after 4 frames. Both have to produce a jump, the
    // second before the body has come back to the ground.
    const int start = run.Frame();
    run.JumpDown(start);
    run.JumpUp(start + 4);
    run.JumpDown(start + 12);
    run.JumpUp(start + 16);
    run.Run(2);
    EXPECT_EQ(BodyState(*rig.animator), "JumpStart");
    run.Run(20);
    ASSERT_EQ(jumps.size(), 2u);
    // Comparing the whole lists checks number and timing together: a flag left on for a second
    // frame would add an entry, and a missed one would leave a gap.
    EXPECT_EQ(probe.seen, jumps);  // once each, in the frame of the jump
    EXPECT_FALSE(rig.animator->GetBool("Jump"));
    ASSERT_TRUE(run.RunUntil([&] { return ground->IsGrounded(); }, 300));
    // The ground check already reports the floor; the animator needs another frame to enter the
    // landing state.
    run.Run(1);
    EXPECT_EQ(BodyState(*rig.animator), "Land");
    run.Run(30);
    EXPECT_EQ(BodyState(*rig.animator), "Run");
}

TEST(CharacterAnimsController, SkatingBodyFromTheBoostsStartToItsEnd) {
    // Ground well past where the skate and the running after it take the zorbin (about 200 m).
    LevelRun run(Level(Box(150, 0.25f, 300, 0.5f, "NeutralGround"), R"(,"speedUpPickups":[{"pos":[30,0.8],"type":"Skate"}])"));
    ASSERT_NE(run.player, nullptr);
    CharacterRig rig = RigOn(run);
    auto* boost = run.player->GetComponent<SpeedUpPickupPlayerBoost>();
    // Before any boost: the running body, no switch asked for, the board hidden, jumps and all.
    run.JumpDown(run.Frame() + 40);
    run.JumpUp(run.Frame() + 50);
    bool jumped = false;
    // The condition runs its checks on each frame until the skate begins and returns first once it
    // has, so the frame of the switch is not held to the rules for running.
    ASSERT_TRUE(run.RunUntil([&] {
        if (boost->Skating()) return true;
        EXPECT_EQ(rig.anims->CharacterAnimType(), AnimType::Undefined);
        EXPECT_FALSE(rig.parts.skateboard->ActiveSelf());
        // Searching backwards from position 0 can match only at the start, so this asks that the
        // name does not begin with "Skate".
        EXPECT_EQ(BodyState(*rig.animator).rfind("Skate", 0), std::string::npos);
        jumped = jumped || BodyState(*rig.animator) == "Air";
        return false;
    }, 400));
    // Makes sure the checks above really covered a jump and not only plain running.
    EXPECT_TRUE(jumped);
    EXPECT_EQ(rig.anims->CharacterAnimType(), AnimType::Skating);
    EXPECT_TRUE(rig.parts.skateboard->ActiveInHierarchy());
    run.Run(10);
    EXPECT_EQ(BodyState(*rig.animator), "Skate");
    run.JumpDown(run.Frame());
    run.JumpUp(run.Frame() + 3);
    run.Run(16);
    EXPECT_EQ(BodyState(*rig.animator), "SkateAir");
    ASSERT_TRUE(run.RunUntil([&] { return !boost->Skating(); }, 200));
    // After a boost the mode is Running, not the Undefined it had before the first one.
    EXPECT_EQ(rig.anims->CharacterAnimType(), AnimType::Running);
    EXPECT_FALSE(rig.parts.skateboard->ActiveSelf());
    run.Run(20);
    EXPECT_EQ(BodyState(*rig.animator), "Run");
    // Asking for the mode it is in, or for no mode, changes nothing.
    rig.anims->SetCharacterAnimType(AnimType::Running);
    // Undefined is taken over as the mode but triggers no switch, so the board stays hidden and
    // the body keeps running.
    rig.anims->SetCharacterAnimType(AnimType::Undefined);
    EXPECT_FALSE(rig.parts.skateboard->ActiveSelf());
    EXPECT_EQ(rig.anims->CharacterAnimType(), AnimType::Undefined);
    run.Run(20);
    EXPECT_EQ(BodyState(*rig.animator), "Run");
}

TEST(CharacterAnimsController, RealRampsGiveTheirSlopeValues) {
    struct Case {
        float angle, skateAngle;
    };
    for (const Case c : {Case{30.0f, 0.8333f}, Case{-30.0f, 0.1667f}}) {
        // A long ramp through the start; the zorbin lands on it and runs along it.
        const float rise = std::tan(glm::radians(c.angle));
        // The centre lies on a line through the origin with the ramp's slope, so the ramp's middle
        // is at height 2 * rise where x is 2. For 30 degrees, rise is about 0.577 and the centre
        // is at (20, 11.5).
        const std::string ramp = R"({"shape":"box","pos":[20,)" + std::to_string(20 * rise) +
                                 R"(],"size":[60,0.5],"angle":)" + std::to_string(c.angle) + R"(,"tag":"NeutralGround"})";
        // Starts the player 1 above the ramp's middle line at x = 2, for falling and rising ramps
        // alike.
        LevelRun run(Level(ramp, "", "[2, " + std::to_string(2 * rise + 1.0f) + "]"));
        ASSERT_NE(run.player, nullptr);
        CharacterRig rig = RigOn(run);
        auto* ground = run.player->GetComponent<GroundedCheck>();
        ASSERT_TRUE(run.RunUntil([&] { return ground->IsGrounded(); }, 200));
        // Time for the smoothed slope value and the lean to settle after the landing.
        run.Run(60);
        ASSERT_TRUE(ground->IsGrounded()) << c.angle;
        EXPECT_NEAR(rig.animator->GetFloat("SkateAngle"), c.skateAngle, 0.01f) << c.angle;
        EXPECT_TRUE(rig.animator->GetBool("FloorGrounded")) << c.angle;
        // The whole figure leans with the ground.
        EXPECT_NEAR(rig.parts.lean->GetTransform().EulerAngles().z, c.angle < 0 ? 360.0f + c.angle : c.angle, 1.0f);
    }
}

TEST(CharacterAnimEvents, FootfallsOfARealRunReachTheFootsteps) {
    LevelRun run(Level(Box(50, 0.25f, 100, 0.5f, "NeutralGround")));
    ASSERT_NE(run.player, nullptr);
    SoundRig sounds;
    sounds.Build();
    // The player's sounds as a level with a sound manager has them.
    GameObject& player = run.player->GetGameObject();
    Destroy(player.GetComponent<PlayerSounds>());
    // Lets a frame pass between removing the old component and adding the new one, so the two do
    // not exist side by side.
    run.Run(1);
    player.AddComponent<PlayerSounds>();
    CharacterRig rig = RigOn(run);
    int left = 0, right = 0, steps = 0;
    const Subscription characterFootDidTouchGround = rig.events->CharacterFootDidTouchGroundEvent.Add([&] { ++steps; });
    // Counts the foot messages of each side apart. The handlers keep references to the test's
    // counters, so no frame may be run once those are gone.
    struct Markers final : Component {
        Markers(int& l, int& r) {
            RegisterMessage("LeftFootDidTouchTheGround", [&l](const std::string&) { ++l; });
            RegisterMessage("RightFootDidTouchTheGround", [&r](const std::string&) { ++r; });
        }
    };
    rig.root->AddComponent<Markers>(left, right);
    auto* ground = run.player->GetComponent<GroundedCheck>();
    ASSERT_TRUE(run.RunUntil([&] { return ground->IsGrounded(); }, 200));
    // Gets the player up to speed first, as slower cycles would lower the count below.
    run.Run(25);
    const int before = steps;
    float loudest = 0.0f;
    // 100 frames are 2 s. At 1.5 times its speed a 0.4 s cycle lasts about 0.267 s, which makes
    // 7.5 cycles and 15 footfalls.
    for (int i = 0; i < 100; ++i) {
        run.Run(1);
        float out[1];
        // Takes a single sample per frame; the peak over all frames is enough to tell sound from
        // silence.
        sounds.main->GetOutputData(out, 0);
        loudest = std::max(loudest, std::fabs(out[0]));
    }
    // 2 s at full speed (the cycle at 1.5 times its 0.4 s): two footfalls a cycle.
    EXPECT_NEAR(steps - before, 15, 2);
    // The feet take turns, so one side can be ahead by a single step at most.
    EXPECT_NEAR(left, right, 1);
    EXPECT_EQ(left + right, steps);
    // Nothing else sounds on the main source while running straight: the steps are heard.
    EXPECT_GT(loudest, 0.05f);
}

TEST(CharacterColorSwitchRotation, EverySwitchTurnsTheFigureOnceAlternatingWays) {
    Probe p;
    Transform& figure = p.rig.parts.figure->GetTransform();
    auto yaw = [&] { return figure.EulerAngles().y; };
    p.Run(0.2f);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
    p.color->SwitchColor();
    // The target stops short of 360 because a full turn would read as 0 again. With 0.1 and 359.9
    // as its two ends, a turn has to go the long way round.
    EXPECT_FLOAT_EQ(p.rig.spin->TargetRotationY(), 359.9f);
    float last = yaw();
    for (int i = 0; i < 100; ++i) {  // one way round, never wrapping
        p.Run(kDt);
        // A step backwards here would mean that the figure had taken the short way or passed the
        // wrap.
        EXPECT_GE(yaw(), last - 1e-3f);
        last = yaw();
    }
    EXPECT_NEAR(yaw(), 359.9f, 0.01f);
    p.color->SwitchColor();
    EXPECT_FLOAT_EQ(p.rig.spin->TargetRotationY(), 0.1f);
    p.Run(2.0f);
    EXPECT_NEAR(yaw(), 0.1f, 0.01f);

    // A second switch a moment after the first turns back from where the figure is.
    p.color->SwitchColor();
    // Five frames, so the turn is still under way when the next switch arrives.
    p.Run(0.1f);
    const float midTurn = yaw();
    EXPECT_GT(midTurn, 100.0f);
    EXPECT_LT(midTurn, 300.0f);
    p.color->SwitchColor();
    p.Run(kDt);
    // The yaw falls at once: the new turn starts from the present angle, without finishing the
    // first or jumping to its end.
    EXPECT_LT(yaw(), midTurn);
    p.Run(2.0f);
    EXPECT_NEAR(yaw(), 0.1f, 0.01f);
    // The initial colour of a level start spins as well.
    p.color->SetColor(p.color->CurrentColor() == ZorbinColor::Red ? ZorbinColor::Blue : ZorbinColor::Red);
    // The colour set is the one the player does not have, so it is a real change and moves the
    // target to the other end like a switch.
    EXPECT_FLOAT_EQ(p.rig.spin->TargetRotationY(), 359.9f);
    // Only the turn is the spin's: the figure keeps its other angles.
    auto level = [](float degrees) { return std::min(degrees, 360.0f - degrees) < 1e-3f; };
    // The helper measures the shorter way to 0, so an angle read as 359.9999 passes just like
    // 0.0001.
    EXPECT_TRUE(level(figure.EulerAngles().x));
    EXPECT_TRUE(level(figure.EulerAngles().z));
}

TEST(CharacterColors, TintsTheBodyAtCreationAndOnEveryColourEvent) {
    Probe p;
    const auto& body = p.rig.parts.bodyRenderer->SharedMaterial();
    // The renderer has to share the very material that the component tints. With a copy, the
    // colour changes would not show on the body.
    ASSERT_EQ(body, p.rig.colors->_zorbinMaterial);
    // The rig keeps the palette's full brightness (the component's default is 0.7).
    EXPECT_FLOAT_EQ(p.rig.colors->_colorValue, 1.0f);
    const Color red = ExtensionMethods::ColorWithValue(ArtPalette::kRed, 1.0f);
    const Color blue = ExtensionMethods::ColorWithValue(ArtPalette::kBlue, 1.0f);
    // Compares the colour channels with a small tolerance, but both alphas must be exactly 1.
    auto same = [](const Color& a, const Color& b) {
        return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
               a.a == 1.0f && b.a == 1.0f;
    };
    EXPECT_TRUE(same(p.rig.colors->RedColor(), red));
    EXPECT_TRUE(same(p.rig.colors->BlueColor(), blue));
    // Created blue (the player's colour then).
    EXPECT_TRUE(same(body->GetColor(), blue));
    EXPECT_EQ(body->MainTexture(), ArtTextures::Dots());
    // The level start's colour is an initial change: it tints at once, no frame needed.
    p.color->SetColor(ZorbinColor::Red);
    EXPECT_TRUE(same(body->GetColor(), red));
    EXPECT_EQ(body->MainTexture(), ArtTextures::Stripes());
    p.color->SwitchColor();
    // Checked right after the switch with no frame between: colour and texture change inside the
    // event.
    EXPECT_TRUE(same(body->GetColor(), blue));
    EXPECT_EQ(body->MainTexture(), ArtTextures::Dots());
}

TEST(SkateIndicator, GaugeOfAFiveSecondBoost) {
    Probe p;
    // Five seconds make the numbers easy to follow: one frame takes 0.02 / 5 = 0.004 off the
    // gauge.
    p.boost->_skatingDuration = 5.0f;
    GameObject& hud = GameObject::Create("HUD");
    hud.AddComponent<Canvas>();
    RectTransform::Of(hud).Stretch();
    SkateIndicator& gauge = SkateIndicator::Build(hud, *p.player);
    auto* group = gauge._canvasGroup.Get();
    auto* slider = gauge._slider.Get();
    GameObject* track = gauge._mainObjects.at(0).Get();
    ASSERT_TRUE(group && slider && track);
    p.Run(0.2f);
    // With no boost running the gauge has switched itself off, so the event below has to wake it.
    EXPECT_FALSE(gauge.Enabled());
    EXPECT_FALSE(track->ActiveSelf());
    EXPECT_EQ(group->Alpha(), 0.0f);

    // Raises the manager's event directly in place of a real pickup. The gauge must be on before
    // any frame has run.
    SpeedUpPickupManager::Instance()->SpeedUpWasPickedUpEvent.Invoke(SpeedUpPickup::SpeedUpPickupTypeEnum::Skate);
    EXPECT_TRUE(gauge.Enabled());
    EXPECT_TRUE(gauge.Shown());
    EXPECT_TRUE(track->ActiveSelf());
    p.Run(kDt);
    EXPECT_NEAR(slider->Value(), 1.0f - kDt / 5.0f, 1e-4f);
    EXPECT_NEAR(group->Alpha(), 8.0f * kDt, 1e-4f);  // fading in at 8 per second
    // Together with the frame before it this makes 2.5 s, half of the boost.
    p.Run(2.5f - kDt);
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-3f);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-3f);
    // Now at 4.98 s, one frame short of the end, so the gauge must still be shown.
    p.Run(2.48f);
    EXPECT_TRUE(gauge.Shown());
    // Three more frames lead to 5.04 s, just past the end.
    p.Run(0.06f);
    EXPECT_FALSE(gauge.Shown());
    EXPECT_NEAR(slider->Value(), 0.0f, 1e-3f);
    EXPECT_TRUE(gauge.Enabled());  // still fading out
    p.Run(0.3f);
    // Almost invisible, but the fade has a tail: the track must stay active until the gauge
    // switches itself off.
    EXPECT_LT(group->Alpha(), 0.1f);
    EXPECT_TRUE(track->ActiveSelf());
    p.Run(0.4f);
    EXPECT_FALSE(gauge.Enabled());
    // The gauge turns off its objects along with itself, which leaves it as it was before the
    // boost.
    EXPECT_FALSE(track->ActiveSelf());
    EXPECT_LT(group->Alpha(), 0.01f);
}

TEST(CharacterRig, TheControllerBindsEveryPartOfTheFigure) {
    Probe p;
    Animator& a = *p.rig.animator;
    ASSERT_TRUE(a.Controller());
    std::vector<std::string> unbound;
    a.CollectUnboundChannels(unbound);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(unbound.empty()) << unbound.front();
    // Parameters are looked up by text, so the compiler would not notice one renamed in the
    // controller alone.
    for (const char* name : {"JumpParam", "FloorGrounded", "Jump", "CeilingHit", "SkateAngle", "SwitchToRunning",
                             "SwitchToSkating", "RunningSpeed"})
        EXPECT_TRUE(a.HasParameter(name)) << name;
    // The running layer's index has to exist, because PlayerMeshController sets a weight on it.
    EXPECT_EQ(a.LayerCount() > PlayerMeshController::kRunningLayer, true);
    // Starts as the running body, the board hidden.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_FALSE(p.rig.parts.skateboard->ActiveSelf());
}

}  // namespace
}  // namespace zorbin::test
