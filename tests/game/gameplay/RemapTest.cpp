#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/data/ControlBindings.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerJump.h"
#include "game/scenes/ControlsScene.h"
#include "game/ui/menus/ControlsMenuManager.h"

namespace zorbin::test {
namespace {

using Action = ControlBindings::ActionEnum;

const std::string kFloor = Box(150, 0.25f, 300, 0.5f, "NeutralGround");

// Jumps counted for one press of each key, on the ground, one after the other.
std::vector<int> JumpsFor(LevelRun& run, std::initializer_list<KeyCode> keys) {
    auto* ground = run.player->GetComponent<GroundedCheck>();
    auto* jump = run.player->GetComponent<PlayerJump>();
    int jumps = 0;
    Subscription counted = jump->PlayerDidJumpEvent.Add([&](int) { ++jumps; });
    std::vector<int> out;
    for (KeyCode key : keys) {
        EXPECT_TRUE(run.RunUntil([&] { return ground->IsGrounded(); }, 300));
        run.Run(5);
        jumps = 0;
        run.script.KeyPress(run.Frame(), key);
        run.Run(40);
        out.push_back(jumps);
    }
    return out;
}

void FreshSettings() {
    LevelRun::RemoveSettings();
    PreferenceStore::ResetShared(LevelRun::SettingsFolder());
}

// A key chosen for jump jumps and the old one does nothing, in this run and after a restart
// (the settings written at quit and read again by a new runtime); the defaults come back.
TEST(Remap, ARemappedKeyJumpsAndSurvivesARestart) {
    FreshSettings();
    {
        LevelRun run(Level(kFloor), false);
        ASSERT_NE(run.player, nullptr);
        EXPECT_EQ(JumpsFor(run, {KeyCode::Space}), std::vector<int>{1}) << "the default key";
        ControlBindings::SetKey(Action::Jump, KeyCode::J);
        EXPECT_EQ(JumpsFor(run, {KeyCode::Space, KeyCode::J}), (std::vector<int>{0, 1})) << "changed at once";
        PreferenceStore::Shared().Save();  // as the game does when it quits
    }
    {
        LevelRun run(Level(kFloor), false);
        ASSERT_NE(run.player, nullptr);
        EXPECT_EQ(ControlBindings::Keys(Action::Jump), std::vector<KeyCode>{KeyCode::J});
        EXPECT_EQ(JumpsFor(run, {KeyCode::Space, KeyCode::J}), (std::vector<int>{0, 1})) << "after a restart";
        ControlBindings::RestoreDefaults();
        EXPECT_EQ(JumpsFor(run, {KeyCode::Space, KeyCode::J}), (std::vector<int>{1, 0})) << "defaults restored";
    }
}

// A key or button taken from another action leaves that action with the taker's former one, so
// no action is left without a key and no key does two things.
TEST(Remap, TakingAnotherActionsKeySwapsThem) {
    HeadlessBackend backend;
    FreshSettings();
    ControlBindings::SetKey(Action::Jump, KeyCode::X);  // one of switch's defaults
    EXPECT_EQ(ControlBindings::Keys(Action::Jump), std::vector<KeyCode>{KeyCode::X});
    EXPECT_EQ(ControlBindings::Keys(Action::Switch), (std::vector<KeyCode>{KeyCode::LeftShift, KeyCode::RightShift}));
    ControlBindings::SetKey(Action::Pause, KeyCode::X);  // jump's only key: jump takes P
    EXPECT_EQ(ControlBindings::Keys(Action::Jump), std::vector<KeyCode>{KeyCode::P});
    ControlBindings::SetPadButton(Action::Back, GamepadButton::A);  // jump's only button
    EXPECT_EQ(ControlBindings::PadButtons(Action::Jump), std::vector<GamepadButton>{GamepadButton::B});
    const ButtonBinding* cancel = Input::Bindings().FindButton("Cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->padButtons, std::vector<GamepadButton>{GamepadButton::A});
    EXPECT_EQ(cancel->keys, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::Back})) << "the system's back key stays";
    ControlBindings::RestoreDefaults();
    EXPECT_EQ(Input::Bindings().FindButton("Jump")->keys, std::vector<KeyCode>{KeyCode::Space});
    EXPECT_EQ(Input::Bindings().FindButton("Pause")->padButtons, std::vector<GamepadButton>{GamepadButton::Start});
}

// The controls screen by keys and pad: Enter on the focused field waits, the next key or
// button is taken, Esc cancels a wait, and the restore button brings the defaults back.
TEST(Remap, ControlsScreenTakesTheNextKeyOrButton) {
    FreshSettings();
    HeadlessBackend backend;
    InputScript script;
    script.Attach(backend.GetRuntime());
    SceneRegistry::Register(ControlsScene::kSceneName, [](Scene& s) { ControlsScene::Build(s); });
    SceneManager::LoadScene(ControlsScene::kSceneName);
    backend.RunFrames(3, 0.02f);
    auto* menu = FindObjectOfType<ControlsMenuManager>();
    ASSERT_NE(menu, nullptr);
    // The jump key field has the focus: Enter waits, and the Enter itself is no answer.
    script.KeyPress(script.Frame(), KeyCode::Return);
    backend.RunFrames(3, 0.02f);
    EXPECT_TRUE(menu->IsWaiting());
    script.KeyPress(script.Frame(), KeyCode::K);
    backend.RunFrames(3, 0.02f);
    EXPECT_FALSE(menu->IsWaiting());
    EXPECT_EQ(ControlBindings::Keys(Action::Jump), std::vector<KeyCode>{KeyCode::K});
    // Esc cancels a wait and changes nothing.
    script.KeyPress(script.Frame(), KeyCode::Return);
    backend.RunFrames(3, 0.02f);
    ASSERT_TRUE(menu->IsWaiting());
    script.KeyPress(script.Frame(), KeyCode::Escape);
    backend.RunFrames(3, 0.02f);
    EXPECT_FALSE(menu->IsWaiting());
    EXPECT_EQ(ControlBindings::Keys(Action::Jump), std::vector<KeyCode>{KeyCode::K});
    // A pad field takes the next pad button.
    menu->PadButtonPressed(static_cast<int>(Action::Switch));
    backend.RunFrames(2, 0.02f);
    script.PadButton(script.Frame(), GamepadButton::Y, true);
    backend.RunFrames(3, 0.02f);
    EXPECT_EQ(ControlBindings::PadButtons(Action::Switch), std::vector<GamepadButton>{GamepadButton::Y});
    menu->RestoreDefaultsButtonPressed();
    EXPECT_EQ(ControlBindings::Keys(Action::Jump), std::vector<KeyCode>{KeyCode::Space});
    EXPECT_EQ(ControlBindings::PadButtons(Action::Switch), std::vector<GamepadButton>{GamepadButton::X});
}

}  // namespace
}  // namespace zorbin::test
