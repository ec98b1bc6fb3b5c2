/*
 * Checks animator states whose playback is steered by float parameters: one scales a state's
 * speed, another sets the position in the clip directly. A small fixture holds the object, the
 * animator and a log of received events; the tests set parameters, call Update and compare time,
 * position and events. The last test feeds the parser states that name unsuitable parameters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"

namespace zorbin {
namespace {

// "Cycle" (1 s loop, x from 0 to 10, event "Step" at 0.5 s) plays at 2 × "Rate"; "Pose" (x from
// -1 to 1 over 2 s, event "Never") is posed by "Blend". "Go" switches from the first to the second.
constexpr const char* kController = R"({
  "format": "zorbin-animator/1",
  "parameters": [
    {"name": "Rate", "type": "float", "default": 1},
    {"name": "Blend", "type": "float", "default": 0.5},
    {"name": "Go", "type": "trigger"}
  ],
  "clips": [
    {"name": "Cycle", "length": 1, "loop": true,
     "curves": [{"component": "Transform", "property": "localPosition.x", "keys": [[0, 0], [1, 10]]}],
     "events": [{"time": 0.5, "function": "Step"}]},
    {"name": "Pose", "length": 2,
     "curves": [{"component": "Transform", "property": "localPosition.x", "keys": [[0, -1], [2, 1]]}],
     "events": [{"time": 1, "function": "Never"}]}
  ],
  "layers": [{
    "states": [
      {"name": "Cycle", "clip": "Cycle", "speed": 2, "speedParameter": "Rate",
       "transitions": [{"to": "Pose", "conditions": [{"parameter": "Go"}]}]},
      {"name": "Pose", "clip": "Pose", "timeParameter": "Blend"}
    ]
  }]
})";

// The receiver keeps a reference to the events of this very object, so a Fixture must stay where
// it was built and not be copied.
struct Fixture {
    Fixture() {
        std::string error;
        auto c = AnimatorController::Parse(kController, "driven.json", error);
        // EXPECT rather than ASSERT, as gtest's fatal checks return from the function and can't be
        // used in a constructor.
        EXPECT_TRUE(c) << error;
        animator = &go.AddComponent<Animator>();
        animator->SetController(c);
        go.AddComponent<Receiver>(events);
    }
    struct Receiver final : Component {
        explicit Receiver(std::vector<std::string>& log) {
            RegisterMessage("Step", [&log](const std::string&) { log.push_back("Step"); });
            RegisterMessage("Never", [&log](const std::string&) { log.push_back("Never"); });
        }
    };
    float X() const { return go.GetTransform().LocalPosition().x; }

    // Declared first, so that it is constructed before the object below is created.
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("driven");
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

// Progress per update is speed × Rate × seconds, so a change of Rate counts only from the next
// update on and keeps the time already reached: 0.2, then 0.2 + 0.1 = 0.3, then 0.3 + 0.3 = 0.6.
// Events follow this scaled time.
TEST(ParameterDrivenStatesTest, SpeedParameterScalesTheStateAndItsEvents) {
    Fixture f;
    f.animator->Update(0.1f);  // 2 × 1 × 0.1
    EXPECT_NEAR(f.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    EXPECT_NEAR(f.X(), 2.0f, 1e-4f);
    f.animator->SetFloat("Rate", 0.25f);
    f.animator->Update(0.2f);  // 2 × 0.25 × 0.2
    EXPECT_NEAR(f.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);
    EXPECT_TRUE(f.events.empty());
    f.animator->SetFloat("Rate", 1.5f);
    f.animator->Update(0.1f);  // 0.3 -> 0.6 passes the event at 0.5
    EXPECT_EQ(f.events, std::vector<std::string>{"Step"});
    // A negative rate holds the state rather than running it backwards.
    f.animator->SetFloat("Rate", -1.0f);
    f.animator->Update(0.1f);
    EXPECT_NEAR(f.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5f);
}

// Blend is the normalized position in the clip, held to 0..1, so x = −1 + 2 × Blend: 0.75 gives
// 0.5, while 3 and −2 give the two ends.
TEST(ParameterDrivenStatesTest, TimeParameterPosesTheClipAndFiresNoEvents) {
    Fixture f;
    // The first update leaves Cycle before it advances; 0.3 s there would have reached 0.6 and
    // logged "Step".
    f.animator->SetTrigger("Go");
    struct Case {
        float blend, x;
    };
    for (const Case c : {Case{0.5f, 0.0f}, Case{0.0f, -1.0f}, Case{1.0f, 1.0f}, Case{0.75f, 0.5f}, Case{3.0f, 1.0f},
                         Case{-2.0f, -1.0f}}) {
        f.animator->SetFloat("Blend", c.blend);
        // Six updates add up to 1.8 s. If time ran in Pose, it would pass the event at 1 s and
        // shift x.
        f.animator->Update(0.3f);
        EXPECT_NEAR(f.X(), c.x, 1e-4f) << c.blend;
    }
    EXPECT_TRUE(f.animator->GetCurrentAnimatorStateInfo(0).IsName("Pose"));
    EXPECT_TRUE(f.events.empty());
}

// Both keys must hold the name of a declared float; an unknown name, a bool and a number in place
// of a name each have their own error.
TEST(ParameterDrivenStatesTest, StatesMustNameFloatParameters) {
    const std::string head =
        R"({"format": "zorbin-animator/1", "parameters": [{"name": "B", "type": "bool"}, {"name": "F", "type": "float"}], )";
    struct Case {
        std::string json, error;
    };
    const Case cases[] = {
        {head + R"("layers": [{"states": [{"name": "A", "speedParameter": "Q"}]}]})",
         "bad.json: layers[0].states[0].speedParameter: unknown parameter 'Q'"},
        {head + R"("layers": [{"states": [{"name": "A", "timeParameter": "B"}]}]})",
         "bad.json: layers[0].states[0].timeParameter: parameter 'B' is not a float"},
        {head + R"("layers": [{"states": [{"name": "A", "timeParameter": 3}]}]})",
         "bad.json: layers[0].states[0].timeParameter: must be a string"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::Parse(c.json, "bad.json", error));
        EXPECT_EQ(error, c.error);
    }
    // The counterpart with the float F shows that the cases fail because of the parameter and not
    // because of the shared head.
    std::string error;
    EXPECT_TRUE(AnimatorController::Parse(head + R"("layers": [{"states": [{"name": "A", "speedParameter": "F"}]}]})",
                                          "good.json", error))
        << error;
}

}  // namespace
}  // namespace zorbin
