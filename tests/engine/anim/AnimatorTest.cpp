/*
 * Drives an Animator through small controllers written as JSON and checks the state it is in, the
 * values it writes to components and the events it sends. Most tests share a fixture that parses
 * one controller, builds a root with a child and records the received events; they set parameters,
 * call Update with a chosen time step and look at the outcome. Updating by hand keeps the
 * arithmetic exact, while the test of game and real time lets the backend run whole frames. The
 * last tests build their own setup for layers and for the parser's error texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace zorbin {
namespace {

// Idle (alpha 0.2) -> Pop on the trigger "Pop" or when the float "Speed" exceeds 1; Pop
// (alpha 0 -> 1 over 1 s, event "Halfway" at 0.5 s, "Done" at 1 s) -> Idle at its end; any
// state -> Hidden while the bool "Hide" holds (alpha 0).
constexpr const char* kController = R"({
  "format": "zorbin-animator/1",
  "parameters": [
    {"name": "Pop", "type": "trigger"},
    {"name": "Hide", "type": "bool"},
    {"name": "Speed", "type": "float", "default": 0},
    {"name": "Level", "type": "int", "default": 2}
  ],
  "clips": [
    {"name": "Idle", "curves": [{"component": "CanvasGroup", "property": "alpha", "keys": [[0, 0.2]]}]},
    {"name": "Pop", "length": 1,
     "curves": [{"component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [1, 1]]},
                {"path": "Child", "component": "Transform", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]}],
     "events": [{"time": 0.5, "function": "Halfway"}, {"time": 1, "function": "Done", "argument": "pop"}]},
    {"name": "Hidden", "curves": [{"component": "CanvasGroup", "property": "alpha", "keys": [[0, 0]]}]}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "Idle", "transitions": [
        {"to": "Pop", "conditions": [{"parameter": "Pop"}]},
        {"to": "Pop", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 1},
                                     {"parameter": "Level", "mode": "equals", "threshold": 2}]}]},
      {"name": "Pop", "clip": "Pop", "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Hidden", "clip": "Hidden", "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Hide", "mode": "ifNot"}]}]}
    ],
    "anyState": [{"to": "Hidden", "conditions": [{"parameter": "Hide", "mode": "if"}], "canTransitionToSelf": false}]
  }]
})";

// Each test gets a fresh root, child and animator, with the animator in its default state and no
// parameter set.
class AnimatorTest : public ::testing::Test {
protected:
    // The CanvasGroup and the child are in place before the controller is set, so its channels
    // find their targets without a Rebind. The receiver can come last: events reach it although it
    // is added after the controller.
    void SetUp() override {
        std::string error;
        controller = AnimatorController::Parse(kController, "test.json", error);
        // A fatal failure in SetUp keeps gtest from running the test body, which would use the
        // null animator.
        ASSERT_TRUE(controller) << error;
        group = &root.AddComponent<CanvasGroup>();
        child.GetTransform().SetParent(&root.GetTransform(), false);
        animator = &root.AddComponent<Animator>();
        animator->SetController(controller);
        root.AddComponent<Receiver>(events);
    }
    // The handlers keep a reference to the log, so the vector must outlive any message sent to
    // this component. "Done" also records its argument, which shows that the text from the clip's
    // event arrives.
    struct Receiver final : Component {
        explicit Receiver(std::vector<std::string>& log) {
            RegisterMessage("Halfway", [&log](const std::string&) { log.push_back("Halfway"); });
            RegisterMessage("Done", [&log](const std::string& a) { log.push_back("Done:" + a); });
        }
    };
    // Asks by name, as the state info is compared through IsName; "?" means that layer 0 is in
    // none of the three states.
    std::string State() {
        for (const char* s : {"Idle", "Pop", "Hidden"})
            if (animator->GetCurrentAnimatorStateInfo(0).IsName(s)) return s;
        return "?";
    }

    // Members are initialised in the order they are declared, so the backend exists before the two
    // objects below are created. Keep it first.
    HeadlessBackend backend;
    std::shared_ptr<const AnimatorController> controller;
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("Child");
    CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsUsedUp) {
    animator->Update(0.01f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
    animator->SetTrigger("Pop");
    animator->Update(0.01f);
    EXPECT_EQ(State(), "Pop");
    // The new state's first frame shows at once.
    EXPECT_NEAR(group->Alpha(), 0.01f, 1e-5f);
    // 0.01 + 1.0 lies past the exit time of 1.
    animator->Update(1.0f);  // Pop ends, back to Idle
    animator->Update(0.01f);
    EXPECT_EQ(State(), "Idle");
    animator->Update(0.01f);
    EXPECT_EQ(State(), "Idle") << "the trigger was consumed by the first transition";
}

// The steps build on each other: one animator runs through the table and keeps each parameter
// until a later step changes it.
TEST_F(AnimatorTest, BoolsAndFloatsChooseTransitions) {
    struct Step {
        const char* param;
        float value;
        const char* expected;
    };
    // Speed 0.5 isn't above 1; 1.5 is, and Level has its default 2, so both conditions of the
    // second transition hold. Speed goes back to 0 while Hide still holds, so that leaving Hidden
    // ends in Idle with nothing to lead on to Pop. With Level at 3 a Speed of 2 isn't enough, as
    // conditions of one transition must all hold; setting Level to 2 completes them.
    const Step steps[] = {
        {"Speed", 0.5f, "Idle"}, {"Speed", 1.5f, "Pop"}, {"Hide", 1, "Hidden"}, {"Speed", 0, "Hidden"},
        {"Hide", 0, "Idle"},     {"Level", 3, "Idle"},   {"Speed", 2, "Idle"},  {"Level", 2, "Pop"},
    };
    for (const Step& s : steps) {
        const std::string p = s.param;
        // The parameter's name picks the setter, because a setter of the wrong type is refused
        // with a warning.
        if (p == "Hide") animator->SetBool(p, s.value != 0);
        if (p == "Speed") animator->SetFloat(p, s.value);
        if (p == "Level") animator->SetInteger(p, static_cast<int>(s.value));
        animator->Update(0.01f);
        EXPECT_EQ(State(), s.expected) << p << "=" << s.value;
    }
}

TEST_F(AnimatorTest, ExitTimeEndsTheStateAtItsTime) {
    animator->SetTrigger("Pop");
    std::vector<std::string> states;
    // Entry i is the state after (i + 1) × 0.1 s in Pop: entry 8 stands at 0.9, entry 9 at 1.0,
    // where the exit time is met.
    for (int i = 0; i < 12; ++i) {
        animator->Update(0.1f);
        states.push_back(State());
    }
    // Entered in the first update (at 0.1), its end falls in the tenth; Idle from there.
    EXPECT_EQ(states[8], "Pop");
    EXPECT_EQ(states[9], "Idle");
}

// An event belongs to the stretch of time an update covers, not to the moment it lands on. From
// 0.01 to 0.71 passes 0.5 and sends "Halfway"; from 0.71 to 0.81 passes nothing.
TEST_F(AnimatorTest, EventsFireOnceEvenWhenOneUpdateSpansThem) {
    animator->SetTrigger("Pop");
    animator->Update(0.01f);
    animator->Update(0.7f);  // past 0.5
    EXPECT_EQ(events, (std::vector<std::string>{"Halfway"}));
    animator->Update(0.1f);
    // Goes from 0.81 far beyond the end at 1. The next long update runs in Idle, whose clip has no
    // events, so "Done" must not come again.
    animator->Update(5.0f);  // past the end: Done once, then Idle
    animator->Update(5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Halfway", "Done:pop"}));
    // One update from before the halfway mark to past the end delivers both, in order.
    events.clear();
    // The animator is back in Idle, so the trigger starts Pop from its beginning and its events
    // are due again.
    animator->SetTrigger("Pop");
    animator->Update(0.01f);
    animator->Update(2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Halfway", "Done:pop"}));
}

TEST_F(AnimatorTest, EventWithoutReceiverWarns) {
    root.GetComponent<Receiver>()->SetEnabled(false);  // disabled components still receive
    Destroy(root.GetComponent<Receiver>());
    // A frame of zero length lets the destruction take effect without moving the animation on.
    backend.Step(0.0f);
    // Capturing starts only now, so the list compared below holds just what the animation itself
    // reports.
    LogCapture log;
    animator->SetTrigger("Pop");
    // One update both enters Pop and passes 0.5, so the event is due at once. It stops short of
    // "Done" at 1, which would add a second warning.
    animator->Update(0.6f);
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>{"AnimationEvent 'Halfway' of clip 'Pop' on 'root' has no receiver"}));
}

// Here the backend's frames update the animator, with no call to Update. Pop is 1 s long, so its
// normalized time equals the seconds played: five frames of 0.1 give 0.5, and the child's turn is
// half of 90 degrees.
TEST_F(AnimatorTest, RunsEveryFrameOnGameOrRealTime) {
    animator->SetTrigger("Pop");
    backend.RunFrames(5, 0.1f);
    EXPECT_EQ(State(), "Pop");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(child.GetTransform().LocalEulerAngles().z, 45.0f, 0.01f);
    // Game time stands still at scale 0, so the state stays at 0.5; on unscaled time the same two
    // frames add 0.2.
    Time::SetTimeScale(0.0f);
    backend.RunFrames(2, 0.1f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    backend.RunFrames(2, 0.1f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-4f);
    // The time scale is static and would carry over into the tests that run later in this process.
    Time::SetTimeScale(1.0f);
    // The animator is still on unscaled time, so only its being disabled can hold it at 0.7.
    animator->SetEnabled(false);
    backend.RunFrames(2, 0.1f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-4f) << "paused while disabled";
}

// An update of zero seconds applies the jump without adding time. Started at 1.0, Pop has already
// met its exit time and gives way to Idle; started at 0.5, it stays and shows alpha 0.5.
TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
    animator->Play("Pop", 0, 1.0f);
    animator->Update(0.0f);
    EXPECT_EQ(State(), "Idle") << "at its end the exit time leads on";
    animator->Play("Pop", 0, 0.5f);
    animator->Update(0.0f);
    EXPECT_EQ(State(), "Pop");
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-5f);
    LogCapture log;
    animator->Play("Nope");
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Animator on 'root': no state 'Nope'"}));
}

// Covers both ways a setter can be refused: a name that isn't there and a parameter of another
// type. The float 1 isn't converted to true, so Hide keeps its false.
TEST_F(AnimatorTest, UnknownParametersWarnAndChangeNothing) {
    LogCapture log;
    animator->SetBool("Show", true);
    animator->SetFloat("Hide", 1.0f);
    EXPECT_FALSE(animator->GetBool("Hide"));
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Animator on 'root': parameter 'Show' does not exist",
                                                        "Animator on 'root': parameter 'Hide' is a bool, not a float"}));
    // Parameters can also be read by the hash of their name; Level still has the default from the
    // controller.
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Level")), 2);
}

// The object starts without the CanvasGroup and the child that the clips animate. All three clips
// write alpha, yet the missing target is listed once.
TEST_F(AnimatorTest, RebindFindsChildrenAddedLaterAndReportsMissingOnes) {
    GameObject& bare = GameObject::Create("bare");
    Animator& a = bare.AddComponent<Animator>();
    a.SetController(controller);
    std::vector<std::string> unbound;
    a.CollectUnboundChannels(unbound);
    EXPECT_EQ(unbound, (std::vector<std::string>{"(self): CanvasGroup.alpha ('bare' has no CanvasGroup)",
                                                 "Child: Transform.localEulerAngles.z (no object at this path)"}));
    bare.AddComponent<CanvasGroup>();
    GameObject& c = GameObject::Create("Child");
    c.GetTransform().SetParent(&bare.GetTransform(), false);
    a.Rebind();
    // Emptied first, so that entries of the first call can't be mistaken for channels that are
    // still unbound.
    unbound.clear();
    a.CollectUnboundChannels(unbound);
    EXPECT_TRUE(unbound.empty());
}

// Two layers write the same property: the base plays a clip computed by a function, the overlay
// holds the constant 100 at weight 0.25.
TEST(AnimatorLayerTest, LayerWeightsBlendOverTheBaseAndProceduralClipsBind) {
    HeadlessBackend backend;
    auto wave = std::make_shared<AnimationClip>();
    wave->name = "TestWave";
    wave->length = 1.0f;
    wave->loop = true;
    // The sampler writes its values in the order of this list, so v[0] is localPosition.y.
    wave->channels = {{"", "Transform", "localPosition.y"}};
    wave->sampler = [](float t, float* v) { v[0] = 10.0f * t; };
    // Registered before parsing, because the controller names "TestWave" without defining it among
    // its clips.
    AnimationClip::RegisterProcedural(wave);
    std::string error;
    auto c = AnimatorController::Parse(R"({
      "format": "zorbin-animator/1",
      "clips": [{"name": "Up", "curves": [{"component": "Transform", "property": "localPosition.y", "keys": [[0, 100]]}]}],
      "layers": [
        {"name": "Base", "states": [{"name": "Wave", "clip": "TestWave"}]},
        {"name": "Overlay", "weight": 0.25, "states": [{"name": "Up", "clip": "Up"}]}
      ]})", "layers.json", error);
    ASSERT_TRUE(c) << error;
    GameObject& go = GameObject::Create("go");
    Animator& a = go.AddComponent<Animator>();
    a.SetController(c);
    a.Update(0.5f);
    // After 0.5 s the base gives 10 × 0.5 = 5, and the overlay pulls that a quarter of the way to
    // 100: 28.75.
    EXPECT_NEAR(go.GetTransform().LocalPosition().y, 5.0f + (100.0f - 5.0f) * 0.25f, 1e-4f);
    // At weight 0 only the base is left; it has reached 0.75 s and gives 7.5.
    a.SetLayerWeight(1, 0.0f);
    a.Update(0.25f);
    EXPECT_NEAR(go.GetTransform().LocalPosition().y, 7.5f, 1e-4f);
    EXPECT_EQ(a.GetLayerIndex("Overlay"), 1);
}

// An error starts with the file's name and, once the text is valid JSON, the path of the offending
// key with list positions counted from 0.
TEST(AnimatorControllerTest, InvalidFilesNameTheKeyAndTheProblem) {
    // Valid as far as it goes and left open: each case adds its own keys and the closing brace. B
    // is the one declared parameter, so "C" is unknown.
    const std::string head = R"({"format": "zorbin-animator/1", "parameters": [{"name": "B", "type": "bool"}], )";
    struct Case {
        std::string json;
        std::string error;
    };
    const Case cases[] = {
        {"{", "bad.json: not JSON"},
        {R"({"format": "x", "layers": []})", "bad.json: format: must be \"zorbin-animator/1\""},
        {head + R"("layers": [{"states": [{"name": "A", "colour": 1}]}]})",
         "bad.json: layers[0].states[0].colour: unknown key"},
        {head + R"("layers": [{"states": [{"name": "A", "transitions": [{"to": "Z", "exitTime": 1}]}]}]})",
         "bad.json: layers[0].states[0].transitions[0].to: unknown state 'Z'"},
        {head + R"("layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "C"}]}]}]}]})",
         "bad.json: layers[0].states[0].transitions[0].conditions[0].parameter: unknown parameter 'C'"},
        {head + R"("layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "B", "mode": "greater"}]}]}]}]})",
         "bad.json: layers[0].states[0].transitions[0].conditions[0].mode: 'greater' does not apply to parameter 'B'"},
        {head + R"("layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
         "bad.json: layers[0].states[0].transitions[0]: needs a condition or an exit time"},
        {head + R"("layers": [{"states": [{"name": "A"}], "defaultState": "Q"}]})",
         "bad.json: layers[0].defaultState: unknown state 'Q'"},
        {head + R"("clips": [{"name": "C", "curves": [{"component": "X", "property": "y", "keys": [[1, 0], [0, 1]]}]}], "layers": [{"states": [{"name": "A"}]}]})",
         "bad.json: clips[0].curves[0].keys[1]: keys must be in time order"},
        {head + R"("clips": [{"name": "C", "length": 1, "events": [{"time": 2, "function": "F"}]}], "layers": [{"states": [{"name": "A"}]}]})",
         "bad.json: clips[0].events[0].time: must lie within the clip"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::Parse(c.json, "bad.json", error));
        // Only the beginning is compared, which leaves room for details after the expected text.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    }
}

}  // namespace
}  // namespace zorbin
