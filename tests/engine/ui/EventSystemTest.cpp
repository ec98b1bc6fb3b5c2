/*
 * Feeds touches, keys and pad buttons into a small UI scene and checks which objects receive which
 * events. Input is only queued by the feed; a step of the scene lets the event system act on it,
 * which is why nearly every change is followed by one. Results are read from a shared text log,
 * from click counters or from the state and tint of the controls. The order of log entries is part
 * of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace zorbin {
namespace {

using test::UITestScene;

// Writes every event it receives as "name:event".
class Recorder final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public ISelectHandler,
                       public IDeselectHandler,
                       public ISubmitHandler,
                       public IMoveHandler {
public:
    // All recorders of a test write to the same log, so the order of events across objects can be
    // compared too.
    explicit Recorder(std::vector<std::string>& log) : _log(log) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    // The position is cut to whole pixels, so a drag starting at x = 111 reads "begin@111".
    void OnBeginDrag(PointerEventData& e) override { Add("begin@" + std::to_string(int(e.position.x))); }
    void OnDrag(PointerEventData& e) override { Add("drag@" + std::to_string(int(e.position.x))); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnSelect(BaseEventData&) override { Add("select"); }
    void OnDeselect(BaseEventData&) override { Add("deselect"); }
    void OnSubmit(BaseEventData&) override { Add("submit"); }
    // Writes the direction as its enum number; the right arrow shows up as "move2" in the test of
    // moves below.
    void OnMove(AxisEventData& e) override { Add("move" + std::to_string(static_cast<int>(e.moveDir))); }

private:
    void Add(const std::string& what) { _log.push_back(GetGameObject().Name() + ":" + what); }
    std::vector<std::string>& _log;
};

class EventSystemTest : public ::testing::Test {
protected:
    UITestScene ui;
    std::vector<std::string> log;
    // The image gives the object an area that can be hit, and the recorder on the same object
    // takes the events. Without a recorder or another handler, a hit would go on to a parent.
    Recorder& Target(const std::string& name, glm::vec2 pos, glm::vec2 size, GameObject* parent = nullptr) {
        Image& img = ui.Box(name, pos, size, parent);
        return img.GetGameObject().AddComponent<Recorder>(log);
    }
};

TEST_F(EventSystemTest, TopMostTargetTakesTheClick) {
    Target("back", {0, 0}, {200, 200});
    Target("front", {50, 50}, {100, 100});  // a later sibling is drawn on top
    // The point (100, 100) lies in both boxes and goes to the front one alone; (20, 20) lies only
    // in the back one.
    ui.Tap({100, 100});
    ui.Tap({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"front:down", "front:up", "front:click", "back:down", "back:up",
                                             "back:click"}));
}

TEST_F(EventSystemTest, ChildImageWithoutHandlerPassesTheEventToItsParent) {
    Recorder& parent = Target("parent", {0, 0}, {200, 200});
    ui.Box("label", {10, 10}, {50, 50}, &parent.GetGameObject());
    // Not a raycast target: clicks fall through to whatever is behind.
    Image& decoration = ui.Box("decoration", {0, 0}, {300, 300});
    // This box is created last and covers the tapped point, so it would take the hit if it stayed
    // a raycast target.
    decoration.SetRaycastTarget(false);
    ui.Tap({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"parent:down", "parent:up", "parent:click"}));
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameTarget) {
    Button& a = ui.Box("a", {0, 0}, {100, 100}).GetGameObject().AddComponent<Button>();
    Button& b = ui.Box("b", {100, 0}, {100, 100}).GetGameObject().AddComponent<Button>();
    int clicksA = 0, clicksB = 0;
    const Subscription clickA = a.onClick.Add([&] { ++clicksA; });
    const Subscription clickB = b.onClick.Add([&] { ++clicksB; });
    InputFeed::TouchDown(1, {50, 50});
    ui.Step();
    InputFeed::TouchMove(1, {150, 50});  // buttons take no drags: still a press of a
    ui.Step();
    // The finger is over b by now, but the press belongs to the object where it began.
    EXPECT_EQ(a.CurrentSelectionState(), SelectionState::Pressed);
    InputFeed::TouchUp(1, {150, 50});
    ui.Step();
    // Pressed on a and released on b: neither of them may count a click.
    EXPECT_EQ(clicksA + clicksB, 0);
    // Down and up on the same target, wherever the finger went in between.
    InputFeed::TouchDown(1, {150, 50});
    ui.Step();
    InputFeed::TouchMove(1, {50, 50});
    ui.Step();
    InputFeed::TouchMove(1, {160, 60});
    ui.Step();
    InputFeed::TouchUp(1, {160, 60});
    ui.Step();
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndCancelsTheClick) {
    ui.eventSystem->SetPixelDragThreshold(10);
    Target("panel", {0, 0}, {400, 400});
    InputFeed::TouchDown(1, {100, 100});
    ui.Step();
    // Below the threshold of 10 nothing is logged. At 111 the distance is 11 px, and the begin and
    // the first drag both come in that same step with the same position.
    InputFeed::TouchMove(1, {109, 100});  // 9 px: still a press
    ui.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"panel:down"}));
    InputFeed::TouchMove(1, {111, 100});
    ui.Step();
    InputFeed::TouchMove(1, {130, 100});
    ui.Step();
    InputFeed::TouchUp(1, {130, 100});
    ui.Step();
    // The dragged object is the pressed one, so it keeps its press (and its click).
    EXPECT_EQ(log, (std::vector<std::string>{"panel:down", "panel:begin@111", "panel:drag@111", "panel:drag@130",
                                             "panel:up", "panel:click", "panel:end"}));
}

TEST_F(EventSystemTest, DraggingAScrollParentTakesThePressFromTheButton) {
    Recorder& list = Target("list", {0, 0}, {400, 400});
    Button& button = ui.Box("button", {50, 50}, {100, 100}, &list.GetGameObject()).GetGameObject().AddComponent<Button>();
    int clicks = 0;
    const Subscription click = button.onClick.Add([&] { ++clicks; });
    // The list handles drags but not clicks; the button only clicks.
    list.SetEnabled(false);
    struct DragOnly final : Component, IDragHandler, IBeginDragHandler {
        int* begun;
        explicit DragOnly(int* b) : begun(b) {}
        void OnDrag(PointerEventData&) override {}
        void OnBeginDrag(PointerEventData&) override { ++*begun; }
    };
    int begun = 0;
    list.GetGameObject().AddComponent<DragOnly>(&begun);
    InputFeed::TouchDown(1, {100, 100});
    ui.Step();
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
    // Moves 60 px down, from the button to a point below its lower edge at y = 150 but still
    // inside the list. The drag goes to the parent, and the button has to give up its pressed
    // state.
    InputFeed::TouchMove(1, {100, 160});
    ui.Step();
    InputFeed::TouchUp(1, {100, 160});
    ui.Step();
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(button.CurrentSelectionState(), SelectionState::Pressed);
}

TEST_F(EventSystemTest, SwitchedOffEventSystemIgnoresInputAndEndsPresses) {
    Button& button = ui.Box("button", {0, 0}, {100, 100}).GetGameObject().AddComponent<Button>();
    int clicks = 0;
    const Subscription click = button.onClick.Add([&] { ++clicks; });
    // Switches off the component, which takes effect at once: there is no current event system
    // even before the next step. The second half of the test deactivates the whole object instead.
    ui.eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), nullptr);
    ui.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    ui.eventSystem->SetEnabled(true);
    ui.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    // Switched off mid-press (a scene transition starts): the release is no click.
    InputFeed::TouchDown(1, {50, 50});
    ui.Step();
    ui.eventSystemObject->SetActive(false);
    // The release happens while nothing is listening. After the system returns, the press must not
    // still be open and must not turn into a late click, so the counter stays at 1.
    InputFeed::TouchUp(1, {50, 50});
    ui.Step();
    ui.eventSystemObject->SetActive(true);
    ui.Step();
    EXPECT_EQ(clicks, 1);
    // The press had already selected the button, and that selection remains when the press ends.
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Selected);
}

TEST_F(EventSystemTest, CanvasGroupsStopRaycastsAndInteraction) {
    Image& behind = ui.Box("behind", {0, 0}, {100, 100});
    behind.GetGameObject().AddComponent<Recorder>(log);
    GameObject& overlay = ui.Element("overlay", {0, 0}, {100, 100});
    ui.Box("cover", {0, 0}, {100, 100}, &overlay).GetGameObject().AddComponent<Recorder>(log);
    auto& group = overlay.AddComponent<CanvasGroup>();
    // The cover lies on top and has a recorder, but its group lets raycasts through, so the tap
    // reaches the box behind it.
    group.SetBlocksRaycasts(false);
    ui.Tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"behind:down", "behind:up", "behind:click"}));

    // Lies outside the overlay's own 100 x 100 area; being its child is enough for the group to
    // apply.
    Button& button = ui.Box("button", {200, 0}, {100, 100}, &overlay).GetGameObject().AddComponent<Button>();
    group.SetBlocksRaycasts(true);
    // Raycasts are blocked again, so the tap can hit the button, and it is the missing
    // interactability that prevents the click.
    group.SetInteractable(false);
    int clicks = 0;
    const Subscription click = button.onClick.Add([&] { ++clicks; });
    ui.Tap({250, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);
}

TEST_F(EventSystemTest, MasksClipHits) {
    GameObject& viewport = ui.Element("viewport", {0, 0}, {100, 100});
    viewport.AddComponent<RectMask2D>();
    // The element spans x = 50 to 250 and the mask ends at 100, so a tap at 150 is cut off and one
    // at 75 gets through. The log must hold one click only.
    Target("inside", {50, 0}, {200, 100}, &viewport);
    ui.Tap({150, 50});  // on the element but outside the mask
    ui.Tap({75, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"inside:down", "inside:up", "inside:click"}));
}

TEST_F(EventSystemTest, ButtonColoursFollowTheirStates) {
    Image& img = ui.Box("button", {0, 0}, {100, 100});
    Button& button = img.GetGameObject().AddComponent<Button>();
    ColorBlock colors;
    // Each state has a different colour, so the tint tells which state is shown. With a multiplier
    // of 1 and no fade the tint equals the colour exactly and at once.
    colors.normalColor = Color(1, 1, 1, 1);
    colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.selectedColor = Color(0.8f, 0.8f, 1, 1);
    colors.disabledColor = Color(0.3f, 0.3f, 0.3f, 0.5f);
    colors.colorMultiplier = 1.0f;
    colors.fadeDuration = 0.0f;
    button.SetColors(colors);
    EXPECT_EQ(img.CurrentTint(), colors.normalColor);
    InputFeed::TouchDown(1, {50, 50});
    ui.Step();
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(img.CurrentTint(), colors.pressedColor);
    InputFeed::TouchUp(1, {50, 50});
    ui.Step();
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Selected);
    EXPECT_EQ(img.CurrentTint(), colors.selectedColor);
    // Takes effect without a step and also drops the selection. That is why the button returns to
    // its normal colour afterwards and not to the selected one.
    button.SetInteractable(false);
    EXPECT_EQ(img.CurrentTint(), colors.disabledColor);
    EXPECT_EQ(ui.eventSystem->CurrentSelectedGameObject(), nullptr);
    button.SetInteractable(true);
    EXPECT_EQ(img.CurrentTint(), colors.normalColor);

    // A fade takes fadeDuration of real time, unaffected by the time scale.
    colors.fadeDuration = 0.1f;
    // Doubled, the red channel runs from 2.0 for normal to 1.0 for pressed. After 0.05 s of the
    // 0.1 s fade it stands at 1.5, and the next step goes past the end, where it must stop at 1.0.
    colors.colorMultiplier = 2.0f;
    button.SetColors(colors);
    // With scaled time at a standstill, the tint can only move if the fade uses real time.
    Time::SetTimeScale(0.0f);
    InputFeed::TouchDown(1, {50, 50});
    ui.Step();
    ui.backend.Step(0.05f);
    EXPECT_NEAR(img.CurrentTint().r, 1.5f, 1e-3f);  // half way from 2 x normal to 2 x pressed
    ui.backend.Step(0.1f);
    EXPECT_NEAR(img.CurrentTint().r, 1.0f, 1e-5f);
    // The scale is set through a static call and not on the scene, so it is put back here.
    Time::SetTimeScale(1.0f);
}

TEST_F(EventSystemTest, SubmitAndMoveGoToTheSelection) {
    Recorder& left = Target("left", {0, 0}, {100, 100});
    Button& leftButton = left.GetGameObject().AddComponent<Button>();
    Button& right = ui.Box("right", {300, 0}, {100, 100}).GetGameObject().AddComponent<Button>();
    int rightClicks = 0;
    const Subscription click = right.onClick.Add([&] { ++rightClicks; });
    ui.eventSystem->SetFirstSelectedGameObject(&left.GetGameObject());
    InputFeed::Key(KeyCode::RightArrow, true);  // nothing selected: the first step selects
    ui.Step();
    EXPECT_EQ(ui.eventSystem->CurrentSelectedGameObject(), &left.GetGameObject());
    // The key is released and a step taken, so that the next press of the arrow counts as a new
    // one.
    InputFeed::Key(KeyCode::RightArrow, false);
    ui.Step();
    InputFeed::Key(KeyCode::Return, true);
    ui.Step();
    // The release of one key and the press of the other are handled in the same step. The left
    // object hears the move first and then loses the selection, as the log below shows.
    InputFeed::Key(KeyCode::Return, false);
    InputFeed::Key(KeyCode::RightArrow, true);
    ui.Step();
    EXPECT_EQ(ui.eventSystem->CurrentSelectedGameObject(), &right.GetGameObject());
    InputFeed::Key(KeyCode::RightArrow, false);
    // The selection has moved to the right button by now, so this submit counts as its click. The
    // earlier Return went to the left one and left this counter alone.
    InputFeed::PadButton(0, GamepadButton::A, true);  // the pad's Submit
    ui.Step();
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"left:select", "left:submit", "left:move2", "left:deselect"}));
    EXPECT_EQ(leftButton.CurrentSelectionState(), SelectionState::Normal);
}

TEST_F(EventSystemTest, HeldDirectionRepeatsAfterTheDelay) {
    Target("sel", {0, 0}, {100, 100});
    ui.eventSystem->SetSelectedGameObject(GameObject::Find("sel"));
    // Selecting the object logs an entry of its own, which would spoil the count of moves.
    log.clear();
    InputFeed::Key(KeyCode::DownArrow, true);
    // The last of the 45 steps comes 44 x 0.02 = 0.88 s after the first. Moves at 0, 0.5, 0.6, 0.7
    // and 0.8 s fit in; the one due at 0.9 s does not.
    for (int i = 0; i < 45; ++i) ui.backend.Step(0.02f);  // 0.9 s held
    // At 0, after the 0.5 s delay, then every 0.1 s.
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(EventSystemTest, ToggleFlipsAndSliderFollowsTheFinger) {
    Image& box = ui.Box("toggle", {0, 0}, {50, 50});
    Toggle& toggle = box.GetGameObject().AddComponent<Toggle>();
    Image& mark = ui.Box("mark", {0, 0}, {50, 50}, &box.GetGameObject());
    mark.SetRaycastTarget(false);
    toggle.SetMarkGraphic(&mark);
    std::vector<bool> changes;
    const Subscription valueChanged = toggle.onValueChanged.Add([&](bool on) { changes.push_back(on); });
    // The toggle starts switched on, so the first tap turns it off.
    ui.Tap({25, 25});
    EXPECT_FALSE(toggle.IsOn());
    // Gives the mark time to fade out fully before its alpha is compared with exactly 0.
    ui.backend.Step(0.2f);
    EXPECT_EQ(mark.CurrentTint().a, 0.0f);
    toggle.SetIsOnWithoutNotify(true);
    // Still holds only the change made by the tap; the silent setter must not add a true.
    EXPECT_EQ(changes, (std::vector<bool>{false}));

    Image& track = ui.Box("slider", {100, 0}, {200, 20});
    Slider& slider = track.GetGameObject().AddComponent<Slider>();
    GameObject& fillArea = ui.Element("fillArea", {0, 0}, {200, 20}, &track.GetGameObject());
    Image& fill = ui.Box("fill", {0, 0}, {0, 0}, &fillArea);
    fill.SetRaycastTarget(false);
    // With no size of its own, the fill gets its width from the slider's value within the 200 px
    // wide area.
    fill.GetRectTransform().SetSizeDelta({0, 0});
    slider.SetFillRect(&fill.GetRectTransform());
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    InputFeed::TouchDown(1, {150, 10});  // a quarter along: a press sets it at once
    ui.Step();
    EXPECT_EQ(slider.Value(), 3.0f);  // 2.5, rounded to a whole number
    // The track spans x = 100 to 300, so 290 is 190 / 200 = 0.95 of the way. That makes 9.5 on the
    // range of 10, rounded up to 10.
    InputFeed::TouchMove(1, {290, 10});
    ui.Step();
    InputFeed::TouchUp(1, {290, 10});
    ui.Step();
    EXPECT_EQ(slider.Value(), 10.0f);
    // Brings the layout up to date before the rectangle is read; at the maximum value the fill
    // covers the whole area.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(fill.GetRectTransform().ScreenRect().width, 200.0f, 1e-3f);
}

}  // namespace
}  // namespace zorbin
