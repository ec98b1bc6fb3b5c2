/*
 * Checks how raw device events become the touches, buttons and axes that gameplay reads. A test
 * feeds events, directly through InputFeed or by frame number through an InputScript, then steps
 * the headless backend. During the step the probe component writes that frame's touches down as a
 * string, and after it the test compares those strings or asks Input itself. Phases and press or
 * release edges belong to a single frame, so the order of feeding, stepping and reading is part of
 * what each test states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputScript.h"

namespace zorbin {
namespace {

// What gameplay code sees in Update, one string per frame: "id:phase@x,y" for each touch.
class TouchProbe final : public Component {
public:
    void Update() override {
        std::string s;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            // Indexed by the numeric value of the touch phase, so the letters must stay in the
            // order of that enum.
            static const char* kPhase[] = {"B", "M", "S", "E", "C"};
            if (!s.empty()) s += " ";
            s += std::to_string(t.fingerId) + ":" + kPhase[static_cast<int>(t.phase)] + "@" +
                 std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y));
        }
        // Pushed even when there is no touch, so that frames[i] is the i-th stepped frame and an
        // empty string means no touches.
        frames.push_back(s);
    }
    std::vector<std::string> frames;
};

class InputTest : public ::testing::Test {
protected:
    // Declared before the probe because members are built in order: the backend has to exist when
    // the probe's GameObject is created. Each test gets a new fixture, so frames starts out empty.
    HeadlessBackend backend;
    TouchProbe& probe = GameObject::Create("probe").AddComponent<TouchProbe>();
    void Step() { backend.Step(1.0f / 60.0f); }
};

TEST_F(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
    InputScript script;
    script.Attach(backend.GetRuntime());
    // The first argument is the frame. Nothing is scripted for frame 1, which is why the finger
    // reads stationary there, and the release in frame 3 carries its own position, so the ended
    // touch is at 15,25 and not at the last move.
    script.TouchDown(0, {10, 20}).TouchMove(2, {15, 20}).TouchUp(3, {15, 25});
    backend.RunFrames(5, 1.0f / 60.0f);
    EXPECT_EQ(probe.frames, (std::vector<std::string>{"0:B@10,20", "0:S@10,20", "0:M@15,20", "0:E@15,25", ""}));
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameAreSpreadOverTwo) {
    // Press and release both arrive before the first step. The release is held back one frame, so
    // a tap shorter than a frame still gives gameplay one frame of Began or Down and one of Ended
    // or Up.
    InputFeed::TouchDown(7, {5, 5});
    InputFeed::TouchUp(7, {5, 5});
    InputFeed::Key(KeyCode::Space, true);
    InputFeed::Key(KeyCode::Space, false);
    Step();
    EXPECT_EQ(probe.frames.back(), "0:B@5,5");
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Step();
    EXPECT_EQ(probe.frames.back(), "0:E@5,5");
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    Step();
    EXPECT_EQ(probe.frames.back(), "");
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
}

TEST_F(InputTest, FingerIdsAreTheLowestFreeAndMultiTouchCanBeOff) {
    // 100 and 200 are the device's ids; gameplay sees them as fingers 0 and 1.
    InputFeed::TouchDown(100, {1, 1});
    InputFeed::TouchDown(200, {2, 2});
    Step();
    InputFeed::TouchUp(100, {1, 1});
    Step();
    Step();  // finger 0 is free again once its ended frame is over
    InputFeed::TouchDown(300, {3, 3});
    Step();
    // Finger 1 is listed first because it has been down longer: the list runs by age here, not by
    // finger id. Device id 300 has taken over the freed id 0.
    EXPECT_EQ(probe.frames.back(), "1:S@2,2 0:B@3,3");

    InputFeed::ReleaseAll();
    // The first step shows the cancelled touches, the second drops them, so the next part starts
    // with no finger in use.
    Step();
    Step();
    Input::SetMultiTouchEnabled(false);
    // TouchDown returns the finger id it gave out, or -1 when the touch is refused, here because
    // one finger is already down.
    EXPECT_EQ(InputFeed::TouchDown(1, {1, 1}), 0);
    EXPECT_EQ(InputFeed::TouchDown(2, {2, 2}), -1);
    Step();
    EXPECT_EQ(probe.frames.back(), "0:B@1,1");
}

TEST_F(InputTest, MouseLeftButtonIsOneTouch) {
    InputFeed::MouseButton(0, true, {100, 50});
    Step();
    InputFeed::MouseMove({120, 50});
    Step();
    InputFeed::MouseMove({130, 60});  // the right button is not a touch
    InputFeed::MouseButton(1, true, {130, 60});
    InputFeed::MouseButton(0, false, {130, 60});
    // The move and the release fall in the same frame and give one entry, the ended touch at the
    // final position.
    Step();
    EXPECT_EQ(probe.frames, (std::vector<std::string>{"0:B@100,50", "0:M@120,50", "0:E@130,60"}));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(130, 60));
}

TEST_F(InputTest, NamedButtonsFromKeysAndPads) {
    struct Case {
        const char* button;
        KeyCode key;
        GamepadButton pad;
    };
    const Case cases[] = {
        {"Jump", KeyCode::Space, GamepadButton::A},         {"Switch", KeyCode::LeftShift, GamepadButton::X},
        {"Cancel", KeyCode::Escape, GamepadButton::B},      {"Submit", KeyCode::Return, GamepadButton::Start},
        {"Restart1", KeyCode::R, GamepadButton::LeftShoulder}, {"Restart2", KeyCode::T, GamepadButton::RightShoulder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        InputFeed::Key(c.key, true);
        Step();
        EXPECT_TRUE(Input::GetButtonDown(c.button));
        EXPECT_TRUE(Input::GetButton(c.button));
        InputFeed::Key(c.key, false);
        Step();
        EXPECT_TRUE(Input::GetButtonUp(c.button));
        // The key was released a step earlier, so the button starts from rest and the pad press
        // counts as a new Down. Pad 1 is used to show that a pad other than index 0 drives the
        // named buttons too.
        InputFeed::PadButton(1, c.pad, true);
        Step();
        EXPECT_TRUE(Input::GetButtonDown(c.button));
        EXPECT_TRUE(Input::GetButton(c.button));
        InputFeed::PadButton(1, c.pad, false);
        Step();
        EXPECT_TRUE(Input::GetButtonUp(c.button));
        EXPECT_FALSE(Input::GetButton(c.button));
    }
}

TEST_F(InputTest, UnknownButtonWarnsOnceAndReadsReleased) {
    LogCapture log;
    EXPECT_FALSE(Input::GetButtonDown("Fire"));
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_EQ(Input::GetAxisRaw("Wheel"), 0.0f);
    // Three reads give two warnings: the second query for 'Fire' adds none, although it goes
    // through a different method.
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>{"Input button 'Fire' is not set up", "Input axis 'Wheel' is not set up"}));
}

TEST_F(InputTest, AxesFromKeysDpadAndSticks) {
    // Axes are read straight after each feed with no step between, so GetAxisRaw must reflect the
    // current device state and not a per-frame copy.
    InputFeed::Key(KeyCode::RightArrow, true);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    InputFeed::Key(KeyCode::LeftArrow, true);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "opposite keys cancel";
    InputFeed::Key(KeyCode::RightArrow, false);
    InputFeed::Key(KeyCode::LeftArrow, false);
    Step();
    InputFeed::PadAxis(0, GamepadAxis::LeftX, 0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "inside the dead zone";
    // Beyond the dead zone the value passes through unscaled: -0.6 stays -0.6.
    InputFeed::PadAxis(0, GamepadAxis::LeftX, -0.6f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.6f);
    InputFeed::PadAxis(0, GamepadAxis::LeftY, -0.8f);  // stick pushed up
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.8f);
    InputFeed::PadButton(0, GamepadButton::DpadDown, true);
    // The stick still gives 0.8 while the d-pad gives -1. The larger magnitude is taken, not the
    // sum, which would be -0.2.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f) << "the source furthest from 0 wins";
}

TEST_F(InputTest, ResetInputAxesSilencesButtonsForTheRestOfTheFrame) {
    InputFeed::Key(KeyCode::Return, true);
    InputFeed::Key(KeyCode::D, true);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    // Takes effect at once, without a step, and hides held keys as well as new presses. The keys
    // stay down on the device side, so the next step reports them as held but without a second
    // Down.
    Input::ResetInputAxes();
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    EXPECT_FALSE(Input::GetButton("Submit"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::AnyKey());
    Step();
    EXPECT_TRUE(Input::GetButton("Submit")) << "a key still held reads held again";
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(InputTest, ScriptFeedsDragsAndKeysAtTheirFrames) {
    Screen::SetSize(800, 600);
    InputScript script;
    script.Attach(backend.GetRuntime());
    // The drag presses in frame 1, moves a third of the way (10 units) in each of frames 2 to 4
    // and releases in frame 5, which makes six frames with the empty frame 0. Escape goes down in
    // frame 2, the third entry of cancel.
    script.Drag(1, {0, 0}, {30, 0}, 3).KeyPress(2, KeyCode::Escape);
    std::vector<bool> cancel;
    for (int i = 0; i < 6; ++i) {
        Step();
        cancel.push_back(Input::GetButtonDown("Cancel"));
    }
    EXPECT_EQ(probe.frames, (std::vector<std::string>{"", "0:B@0,0", "0:M@10,0", "0:M@20,0", "0:M@30,0", "0:E@30,0"}));
    EXPECT_EQ(cancel, (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(Input::ScreenWidth(), 800);
    // The checks above are EXPECTs, which do not end the test, so the size is set back even when
    // one of them fails.
    Screen::SetSize(1280, 720);
}

TEST_F(InputTest, ScriptEventsAddedOutOfOrderPlayByFrameAndInOrderWithinOne) {
    InputScript script;
    script.Attach(backend.GetRuntime());
    // The last argument is the device id. Sorted by frame this is: id 2 down in 0, id 2 up in 1,
    // id 1 down in 2. Each touch has ended a frame before the next begins, so finger id 0 is
    // reused throughout.
    script.TouchDown(2, {20, 0}, 1).TouchDown(0, {0, 0}, 2).TouchUp(1, {5, 0}, 2);
    Step();
    // Added while playing, one before an event still waiting; within frame 4 the move follows
    // the touch it moves.
    script.TouchDown(4, {40, 0}, 3).TouchMove(4, {41, 0}, 3).TouchUp(3, {25, 0}, 1);
    backend.RunFrames(4, 1.0f / 60.0f);
    // In frame 4 the touch goes down at 40 and moves to 41 before gameplay looks, so it is one
    // Began at the newest position. Had the move played first, the entry would read 40.
    EXPECT_EQ(probe.frames, (std::vector<std::string>{"0:B@0,0", "0:E@5,0", "0:B@20,0", "0:E@25,0", "0:B@41,0"}));
    EXPECT_TRUE(script.Finished());
}

TEST_F(InputTest, FocusLossCancelsTouchesAndReleasesKeys) {
    InputFeed::TouchDown(1, {4, 4});
    InputFeed::Key(KeyCode::W, true);
    Step();
    InputFeed::ReleaseAll();
    Step();
    // The phase is Cancelled and not Ended, which lets gameplay tell an interrupted touch from a
    // finger that was lifted. The key, in contrast, reports an ordinary release.
    EXPECT_EQ(probe.frames.back(), "0:C@4,4");
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

}  // namespace
}  // namespace zorbin
