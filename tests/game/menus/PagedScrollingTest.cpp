/*
 * Exercises paged horizontal scrolling: ScrollPagination picks a page from position, finger travel
 * and speed, and ScrollController moves the ScrollRect to it by a glide or a timed scroll. The
 * fixture builds a small canvas by hand, and the tests place the content directly, feed drag
 * events to both components and step frames. Positions are written in pages and converted to the
 * normalized 0 to 1 range. Speed is measured per frame, so whether a test steps the backend
 * between the begin and the end of a drag decides which rules it reaches.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/menus/ScrollController.h"
#include "game/ui/menus/ScrollPagination.h"

namespace zorbin {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A view one page (380 units) wide over five pages of content, on a 1:1 canvas.
class PagedScrollingTest : public ::testing::Test {
protected:
    PagedScrollingTest() {
        Screen::SetSize(800, 600);
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
        view = &GameObject::Create("Scroll");
        view->GetTransform().SetParent(&canvas.GetTransform(), false);
        RectTransform& vr = RectTransform::Of(*view);
        vr.SetAnchors({0, 0}, {0, 0});
        vr.SetPivot({0, 0});
        vr.SetSizeDelta({380, 200});
        vr.SetAnchoredPosition({100, 100});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = &view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        GameObject& c = GameObject::Create("Content");
        c.GetTransform().SetParent(&view->GetTransform(), false);
        content = &RectTransform::Of(c);
        // Anchored to the left edge and stretched to the view's height, so the size delta's x is
        // the full content width: 5 pages x 380 = 1900.
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({1900, 0});
        scroll->SetContent(content);
        controller = &view->AddComponent<ScrollController>();
        pagination = &view->AddComponent<ScrollPagination>();
        pagination->Setup(5, 380);
    }
    ~PagedScrollingTest() override { Screen::SetSize(1280, 720); }

    // The content can travel 1900 - 380 = 1520 units, so page q lies at q x 380 / 1520: page 2 is
    // 0.5 and page 4, the last, is 1. TargetPage is the inverse.
    void AtPages(float q) { controller->SetNormalizedPosition({q * 380.0f / 1520.0f, 0.0f}); }
    float TargetPage() const { return controller->NormalizedTargetPosX() * 1520.0f / 380.0f; }
    PointerEventData At(float x) {
        PointerEventData e;
        e.position = {x, 150};
        return e;
    }
    // A drag from q0 to q1 pages over `frames` frames, ended with a finger travel of d.
    void Drag(float q0, float q1, int frames, float d) {
        AtPages(q0);
        // This frame passes before the drag begins, so the jump to q0 is not taken for drag speed.
        backend.Step(kDt);
        PointerEventData begin = At(300);
        pagination->OnBeginDrag(begin);
        controller->OnBeginDrag(begin);
        for (int i = 1; i <= frames; ++i) {
            AtPages(q0 + (q1 - q0) * static_cast<float>(i) / static_cast<float>(frames));
            backend.Step(kDt);
        }
        PointerEventData end = At(300 + d);
        controller->OnEndDrag(end);
        pagination->OnEndDrag(end);
    }

    HeadlessBackend backend;
    EventSystem* events;
    GameObject* view;
    ScrollRect* scroll;
    RectTransform* content;
    ScrollController* controller;
    ScrollPagination* pagination;
};

TEST_F(PagedScrollingTest, SlowDragsSnapByDirectionAndRounding) {
    struct Case {
        float q;  // pages at the end of the drag
        float d;  // finger travel, screen units
        int page;
    };
    // Beyond the minimum travel the direction decides: at 2.1 a finger moving left goes on to 3,
    // moving right back to 2. Standing exactly on page 2, it still turns a whole page, to 3 or 1.
    const Case cases[] = {
        {2.4f, 3, 2},   {2.6f, 3, 3},  {2.4f, -5, 2},  {2.6f, 5, 3},   // within the minimum travel: nearest
        {2.5f, 0, 2},   {3.5f, 0, 4},                                    // ties to even
        {2.1f, -20, 3}, {2.1f, 20, 2}, {2.9f, -20, 3}, {2.9f, 20, 2},
        {0.0f, 20, 0},  {4.0f, -20, 4}, {0.2f, 20, 0}, {3.8f, -20, 4},  // clamped to the pages
        {2.0f, -20, 3}, {2.0f, 20, 1},
    };
    for (const Case& c : cases) {
        AtPages(c.q);
        // No frame runs between begin and end, so no speed builds up and only position and travel
        // count.
        PointerEventData begin = At(300), end = At(300 + c.d);
        pagination->OnBeginDrag(begin);
        pagination->OnEndDrag(end);
        EXPECT_NEAR(TargetPage(), static_cast<float>(c.page), 1e-4f) << "q=" << c.q << " d=" << c.d;
        EXPECT_TRUE(controller->MovingToTarget());
    }
}

TEST_F(PagedScrollingTest, FlingsSkipAPageWhenSpeedAndCoveredDistanceExceedOne) {
    // Left: from 1.5 to 2.1 pages in 6 frames is 2280 units/s; 0.2 x that exceeds 0.9 of a page.
    Drag(1.5f, 2.1f, 6, -200);
    // The part of the page already covered and 0.2 s of travel at this speed are added up. Here
    // 2.1 is 0.1 past page 2 and 456 / 380 gives 1.2, so 1.3 exceeds one page and page 3 is
    // skipped.
    EXPECT_GT(pagination->VelocityX() * 0.2f, 0.9f * 380.0f);
    EXPECT_NEAR(TargetPage(), 4.0f, 1e-4f);
    // Right, slowly (about 114 units/s; 0.2 x that is under 0.1 of a page): the next boundary.
    Drag(2.3f, 2.1f, 40, 30);
    // Moving down from page 3, 0.9 of a page is covered and the speed adds 22.8 / 380 = 0.06. The
    // sum of 0.96 stays under one, so nothing is skipped.
    EXPECT_LT(std::fabs(pagination->VelocityX()) * 0.2f, 0.1f * 380.0f);
    EXPECT_NEAR(TargetPage(), 2.0f, 1e-4f);
    // Right, faster (456 units/s): 0.9 of a page is already covered since page 3, so page 1.
    Drag(2.6f, 2.1f, 25, 30);
    // The speed now adds 91.2 / 380 = 0.24 to the same 0.9, and 1.14 is enough to skip page 2.
    EXPECT_GT(std::fabs(pagination->VelocityX()) * 0.2f, 0.1f * 380.0f);
    EXPECT_NEAR(TargetPage(), 1.0f, 1e-4f);
}

TEST_F(PagedScrollingTest, SpeedRisesFastAndDecaysSlowlyAndResetsAfterTheDrag) {
    AtPages(0);
    backend.Step(kDt);
    PointerEventData e = At(300);
    pagination->OnBeginDrag(e);
    AtPages(0.1f);  // 38 units in one frame: 2280 units/s
    backend.Step(kDt);
    // A rising speed takes over 0.9 of the difference in one frame: 0 to 2052 units/s here.
    EXPECT_NEAR(pagination->VelocityX(), 0.9f * 2280.0f, 1.0f);
    backend.Step(kDt);  // no movement: the speed decays by 0.2 of the difference
    EXPECT_NEAR(pagination->VelocityX(), 0.8f * 0.9f * 2280.0f, 1.0f);
    pagination->OnEndDrag(e);
    backend.Step(kDt);
    // The reset is exact, not a further decay, so an old drag lends no speed to the next one.
    EXPECT_EQ(pagination->VelocityX(), 0.0f);
}

TEST_F(PagedScrollingTest, CurrentPageFollowsThePositionAndRaisesItsEvent) {
    std::vector<int> pages;
    const Subscription currentPageDidChange = pagination->CurrentPageDidChangeEvent.Add([&](int p) { pages.push_back(p); });
    // The first frame reports page 0 although nothing moved, so the listener has to be added
    // before it.
    backend.Step(kDt);
    AtPages(1.4f);
    backend.Step(kDt);
    AtPages(1.6f);
    backend.Step(kDt);
    AtPages(1.5f);  // a tie: to the even page
    backend.Step(kDt);
    // The last move, 1.6 to 1.5, still rounds to page 2 and raises no second event.
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pagination->CurrentPage(), 2);
}

TEST_F(PagedScrollingTest, NextAndPreviousStopAtTheEndsAndKeysTurnPages) {
    backend.Step(kDt);
    pagination->ScrollToPreviousPage();
    EXPECT_EQ(TargetPage(), 0.0f);
    AxisEventData right;
    right.moveDir = MoveDirection::Right;
    pagination->OnMove(right);
    EXPECT_NEAR(TargetPage(), 1.0f, 1e-5f);
    AtPages(4);
    // Position and target both go to the last page, so the step has nowhere to glide and the next
    // call starts from page 4.
    controller->SetNormalizedTargetPosX(1.0f);
    backend.Step(kDt);
    pagination->ScrollToNextPage();
    EXPECT_NEAR(TargetPage(), 4.0f, 1e-5f);
    AxisEventData up;
    up.moveDir = MoveDirection::Up;
    // Vertical moves leave the page alone.
    pagination->OnMove(up);
    EXPECT_NEAR(TargetPage(), 4.0f, 1e-5f);

    BaseEventData submit;
    pagination->OnSubmit(submit);  // nobody listens: nothing happens
    std::vector<int> submitted;
    const Subscription submitButtonRecognized = pagination->SubmitButtonRecognizedEvent.Add([&](int p) { submitted.push_back(p); });
    pagination->OnSubmit(submit);
    EXPECT_EQ(submitted, (std::vector<int>{4}));
}

TEST_F(PagedScrollingTest, GlideApproachesTheTargetExponentiallyAndWaitsForDrags) {
    controller->SetNormalizedTargetPosX(1.0f);
    backend.Step(kDt);
    // Each frame covers 8 x dt of what is left, so the first one goes from 0 to 8/60, about 0.133.
    EXPECT_NEAR(scroll->NormalizedPosition().x, 8.0f * kDt, 1e-4f);
    PointerEventData e;
    controller->OnBeginDrag(e);
    const float held = scroll->NormalizedPosition().x;
    backend.RunFrames(5, kDt);
    EXPECT_EQ(scroll->NormalizedPosition().x, held);
    controller->OnEndDrag(e);
    backend.RunFrames(120, kDt);
    EXPECT_NEAR(scroll->NormalizedPosition().x, 1.0f, 1e-3f);
}

TEST_F(PagedScrollingTest, PagePositionsNeedContentWiderThanTheView) {
    EXPECT_NEAR(controller->NormalizedHorizontalPosForPage(2, 380), 0.5f, 1e-6f);
    content->SetSizeDelta({380, 0});
    // With no travel left the formula would divide by zero, and with narrower content it would
    // turn negative, so both give 0.
    EXPECT_EQ(controller->NormalizedHorizontalPosForPage(2, 380), 0.0f);
    content->SetSizeDelta({200, 0});
    EXPECT_EQ(controller->NormalizedHorizontalPosForPage(2, 380), 0.0f);
}

TEST_F(PagedScrollingTest, EasedScrollRunsItsCourseAndCallsItsCompletion) {
    int done = 0;
    controller->ScrollToNormalizedPosition({0, 0}, 1.0f, [&] { ++done; });
    // The completion runs inside the call, before any frame.
    EXPECT_EQ(done, 1) << "already there: at once";

    controller->ScrollToNormalizedPosition({0.8f, 0}, 0.5f, [&] { ++done; });
    // Started between frames (no frame time yet), the scroll's clock starts with the first
    // frame's end; a quarter of a second later it is half way.
    backend.RunFrames(16, kDt);
    EXPECT_NEAR(scroll->NormalizedPosition().x, 0.4f, 1e-3f);
    EXPECT_EQ(done, 1);
    backend.RunFrames(20, kDt);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0.8f);
    EXPECT_FALSE(controller->MovingToTarget());
}

TEST_F(PagedScrollingTest, ANewScrollDropsTheOldCompletionAndAGlideEndsItWhereItStands) {
    std::vector<int> done;
    controller->ScrollToNormalizedPosition({1.0f, 0}, 1.0f, [&] { done.push_back(1); });
    backend.RunFrames(5, kDt);
    controller->ScrollToNormalizedPosition({0.5f, 0}, 1.0f, [&] { done.push_back(2); });
    backend.RunFrames(10, kDt);
    controller->SetNormalizedTargetPosX(0.2f);
    const float before = scroll->NormalizedPosition().x;
    backend.Step(kDt);
    // The first completion is dropped for good, while a glide that cuts in still calls the running
    // scroll's completion.
    EXPECT_EQ(done, (std::vector<int>{2}));
    EXPECT_NE(scroll->NormalizedPosition().x, 0.5f);
    // The glide sets out from where the content stands, without a jump to the abandoned 0.5.
    EXPECT_NEAR(scroll->NormalizedPosition().x, before + (0.2f - before) * 8.0f * kDt, 2e-3f);
}

TEST_F(PagedScrollingTest, AFingerSwipeThroughTheEventSystemTurnsOnePage) {
    InputScript script;
    script.Attach(backend.GetRuntime());
    // 150 of 380 units are 0.39 of a page, and about 900 units/s adds 0.47, so the sum stays under
    // one.
    script.Drag(1, {400, 200}, {250, 200}, 10);  // 150 px to the left, slowly
    std::vector<int> pages;
    const Subscription currentPageDidChange = pagination->CurrentPageDidChangeEvent.Add([&](int p) { pages.push_back(p); });
    backend.RunFrames(13, kDt);
    EXPECT_FALSE(controller->Dragging());
    EXPECT_NEAR(TargetPage(), 1.0f, 1e-4f);
    backend.RunFrames(90, kDt);
    EXPECT_NEAR(controller->PosX(), 380.0f, 1.0f);
    EXPECT_EQ(pages, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace zorbin
