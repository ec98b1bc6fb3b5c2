/*
 * Checks the death, finish and start effects on a headless backend, in frames of fixed length and
 * without a level. Stage puts the clock, the camera shake and the two ending effects together. A
 * test calls Present with a callback that sets a flag, then steps until the flag is set, sampling
 * overlay alpha and time scale on the way. The start effect needs no Stage: it is built on an
 * object of its own and followed until that object is gone.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "game/effects/DeathEffect.h"
#include "game/effects/FinishEffect.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/Screenshake.h"
#include "game/gameplay/TimeManager.h"
#include "game/effects/StartEffect.h"
#include "game/ui/hud/HUDPrefabs.h"

namespace zorbin::test {
namespace {

constexpr float kDt = 0.05f;

// The presentations with the clock and camera shake they drive.
struct Stage {
    Stage() {
        GameObject& go = GameObject::Create("Stage");
        clock = &go.AddComponent<TimeManager>();
        GameObject& cam = GameObject::Create("MainCamera");
        shake = &cam.AddComponent<Screenshake>();
        auto& parts = go.AddComponent<MainGameParts>();
        // The shake sits on the camera object, so it is handed over through MainGameParts, before
        // the effects are added.
        parts._mainCameraScreenshake = shake;
        death = &go.AddComponent<DeathEffect>();
        finish = &go.AddComponent<FinishEffect>();
        // One frame passes before a test can start a presentation.
        backend.Step(kDt);
    }
    // Runs until `done` and returns how many frames it took.
    int FramesUntil(const bool& done, int max = 200) {
        int frames = 0;
        while (!done && frames < max) {
            backend.Step(kDt);
            ++frames;
        }
        return frames;
    }
    // Declared first, so the backend exists before the constructor body creates objects.
    HeadlessBackend backend;
    TimeManager* clock = nullptr;
    Screenshake* shake = nullptr;
    DeathEffect* death = nullptr;
    FinishEffect* finish = nullptr;
};

struct DeathCase {
    float duration;
    bool changeTimeScale;
};
class DeathPresentation : public ::testing::TestWithParam<DeathCase> {};

TEST_P(DeathPresentation, BlackAfterItsRealTimeThenCompletesOneFrameLater) {
    const DeathCase c = GetParam();
    Stage s;
    bool done = false;
    int blackFrame = -1, frame = 0;
    float minScale = 1.0f;
    const float start = Time::RealtimeSinceStartup();
    float blackAt = 0.0f;
    s.death->Present(c.duration, c.changeTimeScale, [&] { done = true; });
    // Checked before any step: Present itself has to switch the shake on, and leave it off when
    // the time scale is not to change.
    EXPECT_EQ(s.shake->Enabled(), c.changeTimeScale);
    while (!done && frame < 100) {
        s.backend.Step(kDt);
        ++frame;
        minScale = std::min(minScale, s.clock->GameTimeScale());
        // Only the first opaque frame is recorded; blackFrame is no longer negative after that.
        if (blackFrame < 0 && s.death->OverlayAlpha() >= 1.0f) {
            blackFrame = frame;
            blackAt = Time::RealtimeSinceStartup() - start;
        }
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(frame, blackFrame + 1);
    // If the overlay never became opaque, blackAt is still 0 and this bound fails. For a duration
    // of 0.6 the two bounds allow 0.6 up to just under 0.65, which is the first frame at or past
    // the duration.
    EXPECT_GE(blackAt, c.duration - 1e-4f);
    EXPECT_LT(blackAt, c.duration + kDt);
    // Holds in both directions: with the flag the scale must dip below 0.9 in some frame, without
    // it the scale must never do so.
    EXPECT_EQ(minScale < 0.9f, c.changeTimeScale);
    EXPECT_FLOAT_EQ(s.clock->GameTimeScale(), TimeManager::kDefaultTimeScale);
    // Completion leaves the overlay up, so the screen stays covered for whatever the callback
    // starts.
    EXPECT_TRUE(s.death->OverlayActive());
}

// The two 0.1 cases differ only in the flag, which separates the effect of the slowdown from that
// of the duration.
INSTANTIATE_TEST_SUITE_P(Flow, DeathPresentation,
                         ::testing::Values(DeathCase{0.6f, true}, DeathCase{0.1f, false}, DeathCase{0.1f, true}));

TEST(FinishPresentation, CompletesAfterTwoSecondsOfRealTimeWhileGameTimeIsSlowed) {
    Stage s;
    bool done = false;
    float minScale = 1.0f;
    const float start = Time::RealtimeSinceStartup();
    const float gameStart = Time::GetTime();
    s.finish->Present([&] { done = true; });
    int frames = 0;
    while (!done && frames < 100) {
        s.backend.Step(kDt);
        ++frames;
        if (!done) minScale = std::min(minScale, s.clock->GameTimeScale());
    }
    ASSERT_TRUE(done);
    const float real = Time::RealtimeSinceStartup() - start;
    EXPECT_GE(real, s.finish->_duration - 1e-4f);
    // The callback may come at most one frame after the duration; the small extra term absorbs
    // rounding in the summed clock.
    EXPECT_LT(real, s.finish->_duration + kDt + 1e-4f);
    EXPECT_LT(minScale, 0.5f);
    EXPECT_LT(Time::GetTime() - gameStart, real - 0.3f);  // game time ran slower than real time
    EXPECT_FLOAT_EQ(s.finish->OverlayAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(s.clock->GameTimeScale(), TimeManager::kDefaultTimeScale);
}

struct BarsAt {
    float t;
    float top;     // the top bar's lower edge, as a fraction of the screen height
    float bottom;  // the bottom bar's upper edge
};

// The bars meet in the middle at the first frame and open to the edges over one second of
// game time along the ease-in-out curve; then the effect removes its object.
TEST(StartPresentation, BarsOpenFromTheMiddleAndTheEffectRemovesItself) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("StartEffect");
    StartEffect& effect = HUDPrefabs::BuildStartEffect(go);
    // A handle can tell that the object was removed; the plain reference cannot.
    const Handle<GameObject> object(&go);
    RectTransform& top = *effect._top.Get();
    RectTransform& bottom = *effect._bottom.Get();
    // The tops follow 0.5 + 0.5 * (3t² - 2t³), and each bottom is 1 minus its top. At t = 0.25 the
    // bracket is 0.1875 - 0.03125 = 0.15625, which gives 0.5781 and 0.4219.
    const BarsAt expected[] = {{0.0f, 0.5f, 0.5f}, {0.25f, 0.5781f, 0.4219f}, {0.5f, 0.75f, 0.25f}, {0.75f, 0.9219f, 0.0781f}};
    int next = 0;
    float elapsed = 0.0f, lastTop = 0.0f;
    while (object.IsAlive() && elapsed < 2.0f) {
        backend.Step(kDt);
        // The step may have removed the object, so this comes before the bars are read.
        if (!object.IsAlive()) break;
        lastTop = top.AnchorMin().y;
        // elapsed is the time before the current step, so the first frame counts as 0 and the
        // sample for 0.25 is taken after the sixth step. The tolerance is for the rounding of the
        // repeated addition.
        if (next < 4 && std::abs(elapsed - expected[next].t) < 1e-4f) {
            EXPECT_NEAR(top.AnchorMin().y, expected[next].top, 1e-3f) << expected[next].t;
            EXPECT_NEAR(bottom.AnchorMax().y, expected[next].bottom, 1e-3f) << expected[next].t;
            EXPECT_EQ(top.AnchorMax(), glm::vec2(1.0f, 1.0f));
            EXPECT_EQ(bottom.AnchorMin(), glm::vec2(0.0f, 0.0f));
            ++next;
        }
        elapsed += kDt;
    }
    // Guards against samples being skipped: without it the loop could end with no bar ever
    // compared.
    EXPECT_EQ(next, 4);
    EXPECT_FALSE(object.IsAlive());
    EXPECT_NEAR(elapsed, 1.0f, kDt + 1e-4f);  // gone once the second is up
    // At 0.9 the curve gives 0.5 + 0.5 * 0.972 = 0.986, which passes; at 0.85 it would give 0.970,
    // which does not.
    EXPECT_GT(lastTop, 0.98f);                // 0.9 s in, the last frame it was seen: all but open
}

TEST(StartPresentation, ALevelStartedFrozenLosesItsBarsAtOnce) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("StartEffect");
    HUDPrefabs::BuildStartEffect(go);
    const Handle<GameObject> object(&go);
    Time::SetTimeScale(0.0f);
    backend.Step(kDt);
    // The time scale is static, so it is put back before the check and nothing that runs later
    // inherits the zero.
    Time::SetTimeScale(1.0f);
    EXPECT_FALSE(object.IsAlive());
}

}  // namespace
}  // namespace zorbin::test
