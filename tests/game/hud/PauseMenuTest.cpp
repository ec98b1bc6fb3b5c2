#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../flow/FlowFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ControlBindings.h"
#include "game/ui/hud/HUDPrefabs.h"
#include "game/ui/hud/PauseObjective.h"

namespace zorbin::test {
namespace {

using State = GameplayManager::GameStateEnum;

// A level with the pause menu driven as a player drives it: taps on the screen and keys.
struct MenuRun : FlowRun {
    using FlowRun::FlowRun;

    PauseMenuManager* Menu() const { return Pause()->Menu(); }
    GameObject& MenuObject(const char* path) const {
        Transform* t = &Menu()->GetTransform();
        std::string rest = path;
        while (!rest.empty() && t) {
            const size_t slash = rest.find('/');
            const std::string name = rest.substr(0, slash);
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
            Transform* found = nullptr;
            for (Transform* c : t->Children())
                if (c->GetGameObject().Name() == name) found = c;
            t = found;
        }
        EXPECT_NE(t, nullptr) << path;
        return t->GetGameObject();
    }
    float MenuAlpha() const { return Menu()->GetGameObject().GetComponent<CanvasGroup>()->Alpha(); }
    // The middle of an element on the screen, in pixels from the bottom left.
    static glm::vec2 Centre(GameObject& go) {
        Canvas::ForceUpdateCanvases();
        const auto corners = RectTransform::Of(go).WorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    void Tap(glm::vec2 at) {
        script.Tap(script.Frame() + 1, at);
        Run(3);
    }
    void TapPauseButton() { Tap({1280.0f - 16.0f - 48.0f, 720.0f - 16.0f - 48.0f}); }
    void TapMenuButton(const char* name) { Tap(Centre(MenuObject((std::string("Panel/Buttons/") + name).c_str()))); }
    void Press(KeyCode key) {
        script.KeyPress(script.Frame() + 1, key);
        Run(3);
    }
    bool Running() {
        const float t0 = Clock()->LevelElapsedTime();
        Run(5);
        return Clock()->LevelElapsedTime() > t0;
    }
};

TEST(PauseMenuFlow, PauseButtonThenContinueButtonResumesAfterTheCountdown) {
    MenuRun run;
    run.RunFor(0.3f);
    run.TapPauseButton();
    ASSERT_EQ(run.Gm()->GameState(), State::Paused);
    ASSERT_NE(run.Menu(), nullptr);
    // The menu fades in on real time although game time is frozen.
    run.RunFor(0.6f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(run.MenuAlpha(), 1.0f);
    EXPECT_FALSE(run.Running());

    run.TapMenuButton("ContinueButton");
    EXPECT_EQ(run.Gm()->GameState(), State::Playing);
    EXPECT_TRUE(run.Pause()->Paused());  // the countdown runs, time still frozen
    EXPECT_TRUE(run.Hud()->_pauseResumeImage->Enabled());
    EXPECT_FALSE(run.Running());
    run.RunFor(0.4f);
    EXPECT_LT(run.MenuAlpha(), 0.01f);
    run.RunFor(1.0f);
    EXPECT_FALSE(run.Pause()->Paused());
    EXPECT_FALSE(run.Hud()->_pauseResumeImage->Enabled());
    EXPECT_TRUE(run.Running());
}

// Presses in the first half second after the menu appears are lost, taps included.
TEST(PauseMenuFlow, TapsWithinHalfASecondOfTheMenuAreIgnored) {
    MenuRun run;
    run.RunFor(0.3f);
    run.TapPauseButton();
    run.TapMenuButton("ContinueButton");
    run.TapMenuButton("HomeButton");
    EXPECT_EQ(run.Gm()->GameState(), State::Paused);
    run.RunFor(0.5f);
    run.TapMenuButton("ContinueButton");
    EXPECT_EQ(run.Gm()->GameState(), State::Playing);
}

struct LeaveCase {
    const char* name;
    const char* button;
    std::vector<KeyCode> keys;  // empty: tap the button
    const char* scene;          // where the game goes after the fade
};
class PauseMenuLeaves : public ::testing::TestWithParam<LeaveCase> {};

// Home and restart by tap, and by arrow keys and Return from the focused continue button.
TEST_P(PauseMenuLeaves, ReachesTheGameplayManager) {
    const LeaveCase& c = GetParam();
    MenuRun run({}, 0, 3, c.name);
    run.RunFor(0.3f);
    GameplayManager* first = run.Gm();
    const Handle<GameplayManager> firstAlive(first);  // the next manager may reuse its address
    StateLog log(*first);
    run.TapPauseButton();
    run.RunFor(0.6f);
    if (c.keys.empty()) {
        run.TapMenuButton(c.button);
    } else {
        for (KeyCode k : c.keys) run.Press(k);
        EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), &run.MenuObject((std::string("Panel/Buttons/") + c.button).c_str()));
        run.Press(KeyCode::Return);
    }
    ASSERT_FALSE(log.states.empty());
    EXPECT_EQ(log.states.back(), State::OutTransition);
    run.RunUntil([&] { return !firstAlive.IsAlive(); }, 60);
    EXPECT_EQ(run.Active(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(
    Flow, PauseMenuLeaves,
    ::testing::Values(LeaveCase{"HomeTap", "HomeButton", {}, GameScenesManager::kLevelSelectionSceneName},
                      LeaveCase{"RestartTap", "RestartButton", {}, FlowRun::kScene},
                      LeaveCase{"HomeKeys", "HomeButton", {KeyCode::LeftArrow}, GameScenesManager::kLevelSelectionSceneName},
                      LeaveCase{"RestartKeys", "RestartButton", {KeyCode::RightArrow}, FlowRun::kScene}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PauseMenuFlow, EscapePausesAndContinuesAndReturnPressesTheFocusedButton) {
    MenuRun run;
    run.RunFor(0.3f);
    run.Press(KeyCode::Escape);
    ASSERT_EQ(run.Gm()->GameState(), State::Paused);
    // The same press does not also leave the menu, nor does one within its guard.
    run.Press(KeyCode::Escape);
    EXPECT_EQ(run.Gm()->GameState(), State::Paused);
    run.RunFor(0.6f);
    run.Press(KeyCode::Escape);
    EXPECT_EQ(run.Gm()->GameState(), State::Playing);
    // Escape during the countdown changes nothing; afterwards play runs.
    run.Press(KeyCode::Escape);
    EXPECT_EQ(run.Gm()->GameState(), State::Playing);
    run.RunFor(1.4f);
    EXPECT_TRUE(run.Running());

    // Paused again, Return presses continue, which holds the focus.
    run.Press(KeyCode::Escape);
    ASSERT_EQ(run.Gm()->GameState(), State::Paused);
    run.RunFor(0.6f);
    run.Press(KeyCode::Return);
    EXPECT_EQ(run.Gm()->GameState(), State::Playing);
    run.RunFor(1.4f);
    // The hidden menu keeps no focus: Return during play presses nothing.
    EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), nullptr);
    run.Press(KeyCode::Return);
    EXPECT_EQ(run.Gm()->GameState(), State::Playing);
    EXPECT_TRUE(run.Running());
}

TEST(PauseMenuFlow, RowsShowTheObjectivesOfTheStoredRecord) {
    MenuRun run;
    run.TapPauseButton();
    auto row = [&](int i) -> PauseObjective& {
        return *run.MenuObject(("Panel/Objectives/Objective" + std::to_string(i)).c_str()).GetComponent<PauseObjective>();
    };
    // A fresh record: counts shown (this level has no pickups), nothing done, the third row locked.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(row(i)._checkmarkImage->Enabled());
        EXPECT_TRUE(row(i)._detailText->Enabled());
        EXPECT_EQ(row(i)._detailText->GetText(), "0<size=30> / 0</size>");
        EXPECT_FALSE(row(i)._lockImage->Enabled());
    }
    EXPECT_TRUE(row(2)._lockImage->Enabled());
    EXPECT_FALSE(row(2)._checkmarkImage->Enabled());
    run.RunFor(0.6f);
    run.TapMenuButton("ContinueButton");
    run.RunFor(1.4f);

    // Finished with coins and crystals: two ticks, the third row open.
    GameDataManager::Instance()->SetLevelDynamicDataForCurrentPlayer(0, 3, LevelDynamicData(true, 1.0f, true, true, false, 9.0f));
    run.TapPauseButton();
    ASSERT_EQ(run.Gm()->GameState(), State::Paused);
    EXPECT_TRUE(row(0)._checkmarkImage->Enabled());
    EXPECT_TRUE(row(1)._checkmarkImage->Enabled());
    EXPECT_FALSE(row(2)._lockImage->Enabled());
    EXPECT_FALSE(row(2)._checkmarkImage->Enabled());
}

TEST(PauseMenuFlow, ATutorialLevelHidesTheObjectives) {
    MenuRun run({}, 0, 0);
    ASSERT_TRUE(run.Gm()->IsTutorial());
    run.TapPauseButton();
    run.RunFor(0.4f);
    EXPECT_FLOAT_EQ(run.MenuAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(run.MenuObject("Panel/Objectives").GetComponent<CanvasGroup>()->Alpha(), 0.0f);
}

// A level played from a file borrows the numbers of the first level, a tutorial with its own
// record: the menu goes by the file's level instead, with nothing stored.
TEST(PauseMenuFlow, ALevelFromAFileShowsItsOwnObjectives) {
    MenuRun run({}, 0, 0);
    GameDataManager::Instance()->SetLevelDynamicDataForCurrentPlayer(0, 0, LevelDynamicData(true, 1.0f, true, true, false, 9.0f));
    MainGameSetup::SetupCustomLevel(LevelStaticData("FromFile", "FromFile", false, 0.0f, 0.0f, 0, "", ""));
    run.TapPauseButton();
    run.RunFor(0.4f);
    EXPECT_FALSE(run.Menu()->TutorialTriggered());
    EXPECT_FLOAT_EQ(run.MenuObject("Panel/Objectives").GetComponent<CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_FALSE(run.Menu()->Objective(0).completed);
    MainGameSetup::Setup(0, 3);
}

// Every channel of the authored controllers finds its target in the widget built for it.
TEST(HUDPrefabs, AnimatorControllersBindToTheirHierarchies) {
    HeadlessBackend backend;
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& menu = GameObject::Create("PauseMenu");
    HUDPrefabs::BuildPauseMenu(menu);
    GameObject& count = GameObject::Create("ZorbinCount");
    count.GetTransform().SetParent(&canvas.GetTransform(), false);
    HUDPrefabs::BuildZorbinCount(count);
    backend.Step(0.02f);
    for (GameObject* go : {&menu, &count}) {
        Animator* a = go->GetComponent<Animator>();
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->Controller(), nullptr) << go->Name();
        std::vector<std::string> unbound;
        a->CollectUnboundChannels(unbound);
        EXPECT_TRUE(unbound.empty()) << go->Name() << ": " << (unbound.empty() ? "" : unbound.front());
    }
}

}  // namespace
}  // namespace zorbin::test

namespace zorbin::test {
namespace {

// The pause key pauses and resumes as Escape does, and follows a remapping at once; a pad's
// start button pauses, and in the menu presses continue once.
TEST(PauseMenuFlow, PauseKeyAndStartButtonPauseAndResumeAndFollowARemapping) {
    MenuRun run;
    run.RunFor(0.3f);
    run.Press(KeyCode::P);
    ASSERT_EQ(run.Gm()->GameState(), State::Paused);
    run.RunFor(0.6f);
    run.Press(KeyCode::P);
    EXPECT_EQ(run.Gm()->GameState(), State::Playing);
    run.RunFor(1.5f);
    ControlBindings::SetKey(ControlBindings::ActionEnum::Pause, KeyCode::O);
    run.Press(KeyCode::P);
    EXPECT_EQ(run.Gm()->GameState(), State::Playing) << "the old key does nothing";
    run.Press(KeyCode::O);
    ASSERT_EQ(run.Gm()->GameState(), State::Paused);
    run.RunFor(0.6f);
    run.script.PadButton(run.script.Frame() + 1, GamepadButton::Start, true);
    run.script.PadButton(run.script.Frame() + 2, GamepadButton::Start, false);
    run.Run(3);
    EXPECT_EQ(run.Gm()->GameState(), State::Playing);
    run.RunFor(1.5f);
    EXPECT_TRUE(run.Running());
}

}  // namespace
}  // namespace zorbin::test
