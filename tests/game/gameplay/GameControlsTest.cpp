/*
 * Feeds scripted touches and keys to GameControlsManager and checks its two outputs: jump, a state
 * that lasts while held, and switch, an event counted once per press. The fixture builds the
 * controls on a 1000 by 500 screen, and frames must run before scripted input shows any effect.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputScript.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/LocalSettings.h"
#include "game/gameplay/GameControlsManager.h"

namespace zorbin {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float W = 1000, H = 500;

class GameControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder, and
        // DeleteAll clears what an earlier test left there.
        PreferenceStore::ResetShared(std::filesystem::temp_directory_path() / ("zorbin-controls-test-" + std::to_string(::getpid())));
        PreferenceStore::Shared().DeleteAll();
        Screen::SetSize(static_cast<int>(W), static_cast<int>(H));
        switchCount = controls.SwitchButtonWasPressedEvent.Add([this] { ++switches; });
        script.Attach(backend.GetRuntime());
    }
    // The screen size is shared state that outlives the fixture, so it is put back for later
    // tests.
    void TearDown() override { Screen::SetSize(1280, 720); }

    // Order matters: the backend is built before the controls object, and the subscription,
    // declared last, is destroyed first, while the counter and the controls still exist.
    HeadlessBackend backend;
    GameControlsManager& controls = GameObject::Create("Controls").AddComponent<GameControlsManager>();
    InputScript script;
    int switches = 0;
    Subscription switchCount;
};

struct HalfCase {
    const char* name;
    glm::vec2 pos;
    bool flip;
    bool jumps;
    bool switches;
};

class GameControlsHalves : public GameControlsTest, public ::testing::WithParamInterface<HalfCase> {};

TEST_P(GameControlsHalves, TouchLandsInTheRightHalf) {
    const auto& c = GetParam();
    LocalSettings::SetFlipControls(c.flip);
    script.TouchDown(1, c.pos);
    backend.RunFrames(2, kDt);
    EXPECT_EQ(controls.JumpButtonIsActive(), c.jumps);
    EXPECT_EQ(switches, c.switches ? 1 : 0);
    backend.RunFrames(5, kDt);  // held: still jumping, no further switch
    EXPECT_EQ(controls.JumpButtonIsActive(), c.jumps);
    EXPECT_EQ(switches, c.switches ? 1 : 0);
}

// With a height of 500 the ignored top fifth starts at y = 400, so 400 is dropped and 399 still
// counts. The midline x = 500 belongs to the left half: it switches normally and jumps when
// flipped.
INSTANTIATE_TEST_SUITE_P(
    Halves, GameControlsHalves,
    ::testing::Values(HalfCase{"RightJumps", {800, 100}, false, true, false},
                      HalfCase{"LeftSwitches", {200, 100}, false, false, true},
                      HalfCase{"MidlineIsSwitch", {500, 100}, false, false, true},
                      HalfCase{"MidlineIsJumpWhenFlipped", {500, 100}, true, true, false},
                      HalfCase{"FlippedLeftJumps", {200, 100}, true, true, false},
                      HalfCase{"FlippedRightSwitches", {800, 100}, true, false, true},
                      HalfCase{"TopFifthIgnoredRight", {800, 400}, false, false, false},
                      HalfCase{"TopFifthIgnoredLeft", {200, 450}, false, false, false},
                      HalfCase{"JustBelowTopFifth", {800, 399}, false, true, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameControlsTest, TwoFingersInOneFrameSwitchOnce) {
    // Both touches land in the switch half in the same frame but with different finger ids, and
    // still count as one press.
    script.TouchDown(1, {100, 100}, 1).TouchDown(1, {300, 200}, 2);
    backend.RunFrames(3, kDt);
    EXPECT_EQ(switches, 1);
}

TEST_F(GameControlsTest, DisabledControlsReportNothing) {
    // One finger on each half, so both outputs would react if the controls were enabled.
    script.TouchDown(1, {800, 100}, 1).TouchDown(1, {100, 100}, 2);
    controls.SetDisableControls(true);
    backend.RunFrames(3, kDt);
    EXPECT_FALSE(controls.JumpButtonIsActive());
    EXPECT_EQ(switches, 0);
}

TEST_F(GameControlsTest, KeyboardButtonsDriveTheSameInputs) {
    // Space goes down and is not released, so jump is still active after the second frame.
    script.Key(1, KeyCode::Space, true).KeyPress(1, KeyCode::LeftShift);
    backend.RunFrames(2, kDt);
    EXPECT_TRUE(controls.JumpButtonIsActive());
    EXPECT_EQ(switches, 1);
}

}  // namespace
}  // namespace zorbin
