#include <gtest/gtest.h>

#include <vector>

#include "UITestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace zorbin {
namespace {

using test::UITestScene;

// Two buttons side by side with distinct, instant tints. Navigation is off so a click does
// not select: the tint after a release shows the hover alone.
class MouseHoverTest : public ::testing::Test {
protected:
    MouseHoverTest() {
        colors.highlightedColor = Color(0.6f, 0.6f, 0.6f, 1);
        colors.pressedColor = Color(0.3f, 0.3f, 0.3f, 1);
        colors.fadeDuration = 0.0f;
        a = &MakeButton("a", {100, 100}, clicksA);
        b = &MakeButton("b", {300, 100}, clicksB);
        ui.Step();
    }
    Button& MakeButton(const char* name, glm::vec2 pos, int& clicks) {
        Button& button = ui.Box(name, pos, {100, 100}).GetGameObject().AddComponent<Button>();
        button.SetColors(colors);
        Navigation none;
        none.mode = Navigation::Mode::None;
        button.SetNavigation(none);
        _clicks.push_back(button.onClick.Add([&clicks] { ++clicks; }));
        return button;
    }
    Color Tint(const Button& button) const { return button.GetComponent<Image>()->CurrentTint(); }
    void MouseTo(glm::vec2 p) {
        InputFeed::MouseMove(p);
        ui.Step();
    }
    void Expect(SelectionState sa, SelectionState sb, const char* what) {
        EXPECT_EQ(a->CurrentSelectionState(), sa) << what;
        EXPECT_EQ(b->CurrentSelectionState(), sb) << what;
    }

    UITestScene ui;
    ColorBlock colors;
    Button* a = nullptr;
    Button* b = nullptr;
    int clicksA = 0;
    int clicksB = 0;

private:
    std::vector<Subscription> _clicks;
};

constexpr glm::vec2 kOnA{150, 150}, kOnB{350, 150}, kOnNothing{600, 500};

TEST_F(MouseHoverTest, PointerOverAButtonHighlightsItUntilItLeaves) {
    MouseTo(kOnA);
    Expect(SelectionState::Highlighted, SelectionState::Normal, "over a");
    EXPECT_EQ(Tint(*a), colors.highlightedColor);
    MouseTo(kOnA + glm::vec2(20, 0));
    Expect(SelectionState::Highlighted, SelectionState::Normal, "still over a");
    MouseTo(kOnB);
    Expect(SelectionState::Normal, SelectionState::Highlighted, "moved to b");
    EXPECT_EQ(Tint(*a), colors.normalColor);
    MouseTo(kOnNothing);
    Expect(SelectionState::Normal, SelectionState::Normal, "over nothing");
    EXPECT_EQ(Tint(*b), colors.normalColor);

    // Switching interface input off ends the hover; on again, it comes back.
    MouseTo(kOnA);
    ui.eventSystem->SetEnabled(false);
    Expect(SelectionState::Normal, SelectionState::Normal, "input off");
    ui.eventSystem->SetEnabled(true);
    ui.Step();
    Expect(SelectionState::Highlighted, SelectionState::Normal, "input on");

    // The pointer leaving the window ends the hover; moving in again brings it back.
    InputFeed::MouseLeft();
    ui.Step();
    Expect(SelectionState::Normal, SelectionState::Normal, "left the window");
    MouseTo(kOnA);
    Expect(SelectionState::Highlighted, SelectionState::Normal, "back over a");
    EXPECT_EQ(clicksA + clicksB, 0);
}

TEST_F(MouseHoverTest, TouchesNeverHover) {
    InputFeed::TouchDown(1, kOnA);
    ui.Step();
    Expect(SelectionState::Pressed, SelectionState::Normal, "finger down");
    InputFeed::TouchUp(1, kOnA);
    ui.Step();
    Expect(SelectionState::Normal, SelectionState::Normal, "finger lifted");
    EXPECT_EQ(clicksA, 1);
    // A move of a finger that is not down is no pointer at all.
    InputFeed::TouchMove(2, kOnB);
    ui.Step(3);
    Expect(SelectionState::Normal, SelectionState::Normal, "stray move");
    EXPECT_FALSE(Input::MousePresent());
}

TEST_F(MouseHoverTest, MousePressStillClicksAndTheHoverReturnsAfterTheRelease) {
    MouseTo(kOnA);
    InputFeed::MouseButton(0, true, kOnA);
    ui.Step();
    Expect(SelectionState::Pressed, SelectionState::Normal, "pressed");
    EXPECT_EQ(Tint(*a), colors.pressedColor);
    InputFeed::MouseButton(0, false, kOnA);
    ui.Step();
    EXPECT_EQ(clicksA, 1);
    Expect(SelectionState::Highlighted, SelectionState::Normal, "released over a");
    EXPECT_EQ(Tint(*a), colors.highlightedColor);

    // Pressed on a, released over b: no click, and the hover is where the mouse is.
    InputFeed::MouseButton(0, true, kOnA);
    ui.Step();
    InputFeed::MouseMove(kOnB);
    ui.Step();
    InputFeed::MouseButton(0, false, kOnB);
    ui.Step();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    Expect(SelectionState::Normal, SelectionState::Highlighted, "released over b");

    // A click within one frame is still seen down and then up.
    InputFeed::MouseButton(0, true, kOnB);
    InputFeed::MouseButton(0, false, kOnB);
    ui.Step(2);
    EXPECT_EQ(clicksB, 1);
    Expect(SelectionState::Normal, SelectionState::Highlighted, "quick click on b");
}

}  // namespace
}  // namespace zorbin
