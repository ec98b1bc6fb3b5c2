/*
 * Drives ScrollRect as a player would: touches and wheel notches go into InputFeed, ui.Step() runs
 * a frame of 1/60 s, and the content's anchored position is read back. That position falls below
 * zero as a horizontal list moves towards its right end, and rises as a vertical list moves down.
 * The fixture gives each of its tests one fresh horizontal view, while the nested-list test builds
 * its own scene with two vertical ones.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace zorbin {
namespace {

using test::UITestScene;

// A 400-wide view over 1600 units of content, scrolling horizontally.
class ScrollRectTest : public ::testing::Test {
protected:
    UITestScene ui;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    void SetUp() override {
        Image& view = ui.Box("view", {0, 0}, {400, 200});
        view.GetGameObject().AddComponent<RectMask2D>();
        scroll = &view.GetGameObject().AddComponent<ScrollRect>();
        scroll->vertical = false;
        content = &ui.Element("content", {0, 0}, {1600, 200}, &view.GetGameObject()).GetComponent<RectTransform>()[0];
        scroll->SetContent(content);
        // One frame runs before the test body, so the tests start from a view that has already
        // been through an update.
        ui.Step();
    }
    void Drag(glm::vec2 from, glm::vec2 to, int frames) {
        InputFeed::TouchDown(1, from);
        ui.Step();
        for (int i = 1; i <= frames; ++i) {
            // Counting from 1 makes the last move land exactly on `to`: 300 to 100 in 4 frames
            // goes 250, 200, 150, 100. The release at the same point then adds no movement.
            InputFeed::TouchMove(1, from + (to - from) * (float(i) / float(frames)));
            ui.Step();
        }
        InputFeed::TouchUp(1, to);
        ui.Step();
    }
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTheHiddenLength) {
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0.0f);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // The hidden length is 1600 - 400 = 1200, so position 0.5 puts the content at -600 and 1 puts
    // it at -1200.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -600.0f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-6f);
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -1200.0f);
}

TEST_F(ScrollRectTest, DragMovesTheContentWithTheFinger) {
    // Without inertia the content rests where the finger left it, at 100 - 300 = -200. That is 200
    // / 1200, about 0.17 of the hidden length.
    scroll->inertia = false;
    Drag({300, 100}, {100, 100}, 4);
    EXPECT_NEAR(content->AnchoredPosition().x, -200.0f, 1e-3f) << "the content stays under the finger";
    EXPECT_GT(scroll->NormalizedPosition().x, 0.1f);
}

TEST_F(ScrollRectTest, FlingGlidesOnAndSlowsDown) {
    // 200 units in 4 frames is 50 a frame, a quick flick. About 1000 units of content remain
    // beyond the release point, so the glide has room before it meets the end.
    Drag({380, 100}, {180, 100}, 4);
    const float released = content->AnchoredPosition().x;
    ui.Step(10);
    const float later = content->AnchoredPosition().x;
    EXPECT_LT(later, released - 20.0f);
    // The speed is copied before the next ten frames so that there are two moments to compare. A
    // glide to the left has a negative velocity, hence the fabs below.
    const glm::vec2 v = scroll->Velocity();
    ui.Step(10);
    EXPECT_LT(std::fabs(scroll->Velocity().x), std::fabs(v.x));
}

TEST_F(ScrollRectTest, ElasticContentPulledPastItsStartSpringsBack) {
    scroll->inertia = false;
    // The content already rests at its start, so the whole 200 units of this drag pull it past
    // that edge.
    Drag({100, 100}, {300, 100}, 4);
    const float pulled = content->AnchoredPosition().x;
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 190.0f) << "the rubber band gives less than the finger";
    // 120 frames give the spring two seconds to bring the content back within half a unit.
    ui.Step(120);
    EXPECT_NEAR(content->AnchoredPosition().x, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    // The same drag as in the elastic test, but here the content may not leave 0 at all.
    Drag({100, 100}, {300, 100}, 4);
    EXPECT_EQ(content->AnchoredPosition().x, 0.0f);
}

// The frame's wheel reaches the view under the mouse; a notch down moves towards the end.
TEST_F(ScrollRectTest, WheelOverTheViewScrollsAlongItsAxisAndStopsAtTheEnds) {
    scroll->scrollSensitivity = 100.0f;
    // The calls share one content, so each expectation starts where the previous one ended: -200,
    // then -300, then nine notches up would reach 600 and stop at 0.
    auto wheel = [&](glm::vec2 at, glm::vec2 notches) {
        InputFeed::MouseMove(at);
        InputFeed::MouseScroll(notches);
        ui.Step();
        return content->AnchoredPosition().x;
    };
    EXPECT_FLOAT_EQ(wheel({200, 100}, {0, -2}), -200.0f) << "a vertical wheel runs along a horizontal list";
    EXPECT_FLOAT_EQ(wheel({200, 100}, {1, 0}), -300.0f) << "a sideways step to the right shows the right";
    EXPECT_FLOAT_EQ(wheel({200, 100}, {0, 9}), 0.0f) << "stops at the start instead of overshooting";
    // x = 600 is outside the view's 0 to 400. The notches go down because from 0 they would show
    // as -200 if they were wrongly taken, whereas upward ones would be hidden by the stop at the
    // start.
    EXPECT_FLOAT_EQ(wheel({600, 100}, {0, -2}), 0.0f) << "the pointer is beside the view";
    ui.eventSystem->SetEnabled(false);
    EXPECT_FLOAT_EQ(wheel({200, 100}, {0, -2}), 0.0f) << "interface input is off";
}

// Nested lists: the innermost view under the pointer takes the wheel, its parent stays.
TEST(ScrollRectWheel, TheInnermostViewUnderThePointerScrolls) {
    UITestScene ui;
    auto vertical = [&](const char* name, glm::vec2 pos, glm::vec2 size, float contentHeight, GameObject* parent) {
        Image& view = ui.Box(name, pos, size, parent);
        view.GetGameObject().AddComponent<RectMask2D>();
        auto& s = view.GetGameObject().AddComponent<ScrollRect>();
        s.horizontal = false;
        s.scrollSensitivity = 50.0f;
        // The content's top at the view's top, as a list starts.
        GameObject& c = ui.Element(std::string(name) + "Content", {0, size.y - contentHeight}, {size.x, contentHeight},
                                   &view.GetGameObject());
        s.SetContent(&RectTransform::Of(c));
        return &s;
    };
    ScrollRect* outer = vertical("outer", {0, 0}, {400, 400}, 2000, nullptr);
    // The outer content is 2000 high and starts at 400 - 2000 = -1600, so y = 1800 inside it
    // appears at 200. The inner view thus covers the upper half of the outer one, from 200 to 400.
    ScrollRect* inner = vertical("inner", {0, 1800}, {400, 200}, 1000, &outer->Content()->GetGameObject());
    ui.Step();
    const float outerStart = outer->Content()->AnchoredPosition().y;
    const float innerStart = inner->Content()->AnchoredPosition().y;
    // y = 300 lies in both views, while y = 100 further down lies in the outer one only.
    InputFeed::MouseMove({200, 300});
    InputFeed::MouseScroll({0, -1});
    ui.Step();
    EXPECT_FLOAT_EQ(inner->Content()->AnchoredPosition().y, innerStart + 50.0f);
    EXPECT_FLOAT_EQ(outer->Content()->AnchoredPosition().y, outerStart);
    InputFeed::MouseMove({200, 100});
    InputFeed::MouseScroll({0, -1});
    ui.Step();
    EXPECT_FLOAT_EQ(outer->Content()->AnchoredPosition().y, outerStart + 50.0f);
    EXPECT_FLOAT_EQ(inner->Content()->AnchoredPosition().y, innerStart + 50.0f);
}

}  // namespace
}  // namespace zorbin
