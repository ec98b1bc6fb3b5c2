/*
 * Checks on which frame a suspended routine resumes and what ends it early. Host keeps a log of
 * marks stamped with the frame number; the small routines wait once, or loop, and mark the log
 * when they run. WaitTest runs one table row per kind of wait, and the remaining tests cover zero
 * time scale, stopping by name, deactivation and destruction. A routine runs up to its first wait
 * inside StartCoroutine, so marks made before that carry the current frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace zorbin {
namespace {

class Host final : public Component {
public:
    std::vector<std::string> log;
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

constexpr float kDt = 0.1f;  // ten frames a second keeps the arithmetic readable

struct WaitCase {
    const char* name;
    float timeScale;
    // Counted from a start after frame 1: one second at 0.1 per frame takes ten frames, giving 11.
    // At half time scale it takes twenty, giving 21, while the realtime wait ignores the scale.
    int expectedFrame;  // frame on which the routine resumes
    Routine (*make)(Host&);
};

Routine WaitScaledOne(Host& h) {
    co_await WaitForSeconds(1.0f);
    h.Mark("done");
}
Routine WaitRealOne(Host& h) {
    co_await WaitForSecondsRealtime(1.0f);
    h.Mark("done");
}
Routine WaitNextFrame(Host& h) {
    co_await NextFrame();
    h.Mark("done");
}
Routine WaitEnd(Host& h) {
    co_await WaitForEndOfFrame();
    h.Mark("done");
}
Routine WaitUntilFrameFour(Host& h) {
    co_await WaitUntil([] { return Time::FrameCount() >= 4; });
    h.Mark("done");
}
Routine Child(Host& h) {
    co_await NextFrame();
    h.Mark("child");
}
// The child resumes on frame 2 and finishes, and the waiting routine must continue in that same
// frame, not one later. The log then holds "child@2" before "done@2".
Routine WaitChild(Host& h) {
    co_await Child(h);
    h.Mark("done");
}

class WaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitTest, ResumesOnExpectedFrame) {
    const auto& c = GetParam();
    HeadlessBackend backend;
    Host& host = GameObject::Create("h").AddComponent<Host>();
    Time::SetTimeScale(c.timeScale);
    backend.Step(kDt);  // frame 1; the routine starts after it
    host.StartCoroutine(c.make(host));
    // Steps until an entry starts with "done", which skips the child's mark. The limit of 40
    // frames, well above the largest expected 21, makes a wait that never ends fail the test
    // instead of hanging it.
    for (int i = 0; i < 40 && std::find_if(host.log.begin(), host.log.end(), [](auto& s) {
                                  return s.rfind("done", 0) == 0;
                              }) == host.log.end();
         ++i)
        backend.Step(kDt);
    ASSERT_FALSE(host.log.empty());
    EXPECT_EQ(host.log.back(), "done@" + std::to_string(c.expectedFrame));
}

INSTANTIATE_TEST_SUITE_P(
    Awaitables, WaitTest,
    ::testing::Values(WaitCase{"SecondsScaled", 1.0f, 11, WaitScaledOne},
                      WaitCase{"SecondsAtHalfTimeScale", 0.5f, 21, WaitScaledOne},
                      WaitCase{"RealtimeIgnoresTimeScale", 0.25f, 11, WaitRealOne},
                      WaitCase{"NextFrame", 1.0f, 2, WaitNextFrame},
                      WaitCase{"EndOfFrameIsNextFrameWhenStartedBetweenFrames", 1.0f, 2, WaitEnd},
                      WaitCase{"Until", 1.0f, 4, WaitUntilFrameFour},
                      WaitCase{"AwaitAnotherRoutine", 1.0f, 2, WaitChild}),
    [](const auto& info) { return info.param.name; });

TEST(RoutineTest, ScaledWaitNeverEndsAtTimeScaleZeroButRealtimeDoes) {
    HeadlessBackend backend;
    Host& host = GameObject::Create("h").AddComponent<Host>();
    Time::SetTimeScale(0.0f);
    host.StartCoroutine(WaitScaledOne(host));
    host.StartCoroutine(WaitRealOne(host));
    // These routines start at frame 0, so the realtime wait ends at 10, not 11. The other twenty
    // frames give the scaled wait time to show up in the log if it ended.
    backend.RunFrames(30, kDt);
    EXPECT_EQ(host.log, (std::vector<std::string>{"done@10"}));
}

// Never finishes by itself, so it disappears only when something stops it. It marks before
// waiting, which gives a tick at once on starting.
Routine Loop(Host& h) {
    for (;;) {
        h.Mark("tick");
        co_await NextFrame();
    }
}

TEST(RoutineTest, StopByNameAndUniqueRestart) {
    HeadlessBackend backend;
    Host& host = GameObject::Create("h").AddComponent<Host>();
    host.StartCoroutine("Loop", Loop(host));
    EXPECT_TRUE(host.IsCoroutineRunning("Loop"));
    backend.Step(kDt);
    host.StopCoroutine("Loop");
    EXPECT_FALSE(host.IsCoroutineRunning("Loop"));
    backend.RunFrames(3, kDt);
    EXPECT_EQ(host.log, (std::vector<std::string>{"tick@0", "tick@1"}));
}

TEST(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("h");
    Host& host = go.AddComponent<Host>();
    host.StartCoroutine("Loop", Loop(host));
    host.SetEnabled(false);
    backend.Step(kDt);
    // One tick from the start and one from the Step, although the component was disabled in
    // between.
    EXPECT_EQ(host.log.size(), 2u);
    go.SetActive(false);
    go.SetActive(true);
    backend.RunFrames(2, kDt);
    // The object is active again before these frames run, so the unchanged size shows that
    // reactivation does not revive a stopped routine.
    EXPECT_EQ(host.log.size(), 2u);
    EXPECT_FALSE(host.IsCoroutineRunning("Loop"));
}

Routine StopsItself(Host& h) {
    h.Mark("a");
    h.GetGameObject().SetActive(false);  // stops this very routine at its next wait
    co_await NextFrame();
    h.Mark("never");
}

TEST(RoutineTest, RoutineThatDeactivatesItsObjectEndsSafely) {
    HeadlessBackend backend;
    Host& host = GameObject::Create("h").AddComponent<Host>();
    // The owner is deactivated while the routine is still executing, so "a" is logged first and
    // the routine has to reach its wait before it is ended.
    host.StartCoroutine(StopsItself(host));
    backend.RunFrames(3, kDt);
    EXPECT_EQ(host.log, (std::vector<std::string>{"a@0"}));
}

TEST(RoutineTest, DestroyedOwnerFreesItsRoutines) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("h");
    Host& host = go.AddComponent<Host>();
    host.StartCoroutine(Loop(host));
    // Counts the routines held by the runtime. Loop cannot end on its own, so the drop to 0 after
    // the Step comes from destroying the owner.
    EXPECT_EQ(backend.GetRuntime().Routines().Count(), 1u);
    Destroy(&go);
    backend.Step(kDt);
    EXPECT_EQ(backend.GetRuntime().Routines().Count(), 0u);
}

}  // namespace
}  // namespace zorbin
