/*
 * Drives three components that move an object's transform, a shake, a follower and a tween, at 60
 * frames a second on the headless backend and checks where the object ends up.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/FixedFollow.h"
#include "game/gameplay/Shaker.h"
#include "game/gameplay/TweenPosition.h"

namespace zorbin {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(Followers, ShakesAddUpToTheMaximumAndReturnHome) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("shaker");
    go.GetTransform().SetLocalPosition({1, 2, 0});
    auto& shaker = go.AddComponent<Shaker>();
    shaker.Shake(0.8f);
    shaker.Shake(0.8f);
    // 0.8 + 0.8 would be 1.6, but the remaining time is capped at 1.
    EXPECT_FLOAT_EQ(shaker.RemainingShakeTime(), 1.0f);
    shaker.Shake(0.0f);
    EXPECT_FLOAT_EQ(shaker.RemainingShakeTime(), 1.0f);
    // 59 frames are about 0.98 s and 61 about 1.02 s, so the end of the shake is bracketed with a
    // frame to spare for float rounding.
    backend.RunFrames(59, kDt);
    EXPECT_TRUE(shaker.Enabled());
    backend.RunFrames(2, kDt);
    EXPECT_FALSE(shaker.Enabled());
    EXPECT_EQ(go.GetTransform().LocalPosition(), glm::vec3(1, 2, 0));
}

TEST(Followers, FixedFollowPinsItsFixedAxes) {
    HeadlessBackend backend;
    GameObject& target = GameObject::Create("target");
    GameObject& follower = GameObject::Create("follower");
    // Inactive while its fields are set, so the component first runs with all of them in place.
    follower.SetActive(false);
    auto& f = follower.AddComponent<FixedFollow>();
    f.followObject = &target.GetTransform();
    f.offset = {1, 1, 1};
    f.fixedPos = {0, 5, 0};
    f.fixedY = true;
    follower.SetActive(true);
    target.GetTransform().SetPosition({10, 3, -2});
    backend.Step(kDt);
    // Target plus offset gives (11, 4, -1); the fixed y then replaces 4 with 5.
    EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(11, 5, -1));
}

TEST(Followers, TweenToTheSameTargetDoesNotRestart) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("tween");
    auto& tween = go.AddComponent<TweenPosition>();
    tween.SetTargetPos({0, 0, 2});
    backend.RunFrames(30, kDt);
    const glm::vec3 halfway = go.GetTransform().LocalPosition();
    EXPECT_GT(halfway.z, 0.0f);
    tween.SetTargetPos({0, 0, 2});  // no restart: it keeps easing on from where it is
    // A tween begun anew at frame 30 would have had only 31 frames here, not the 61 of the first
    // one, and would fall short of the target.
    backend.RunFrames(31, kDt);
    EXPECT_EQ(go.GetTransform().LocalPosition(), glm::vec3(0, 0, 2));
}

}  // namespace
}  // namespace zorbin
