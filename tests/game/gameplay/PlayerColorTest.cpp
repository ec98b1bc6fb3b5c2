/*
 * Checks the player's colour, its change events and its switch timer, how surface tags compare
 * with that colour, and how platform locks replace and restore a platform's tag. The colour tests
 * share a fixture that subscribes to the change event and stores what each call delivered, so a
 * test acts on the component and then reads the list. Time passes only when a test runs frames or
 * steps on the headless backend. The lock test builds its own manager and platforms.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/PlatformLock.h"
#include "game/gameplay/PlatformLockManager.h"
#include "game/gameplay/PlayerColor.h"

namespace zorbin {
namespace {

// One delivered colour event, with the timer as it read inside the handler, before the switch has
// updated it.
struct Change {
    ZorbinColor color;
    bool initial;
    float timeSinceLastSwitch;
};

// Member order matters: the backend is constructed before the player object and destroyed after
// the other members, while the subscription, declared last, is released before the list its
// handler writes to.
class PlayerColorTest : public ::testing::Test {
protected:
    void SetUp() override {
        colorChanges = color.PlayerColorDidChangeEvent.Add([this](ZorbinColor c, bool initial) {
            changes.push_back({c, initial, color.TimeSinceLastColorSwitch()});
        });
    }
    HeadlessBackend backend;
    PlayerColor& color = GameObject::Create("Player").AddComponent<PlayerColor>();
    std::vector<Change> changes;
    Subscription colorChanges;
};

TEST_F(PlayerColorTest, SwitchKindsAndTheirTimers) {
    color.SwitchColor(true);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].color, ZorbinColor::Red);
    EXPECT_TRUE(changes[0].initial);
    EXPECT_EQ(changes[0].timeSinceLastSwitch, -1.0f);  // subscribers see the old value
    EXPECT_EQ(color.TimeSinceLastColorSwitch(), 0.0f);

    // Unlike a switch, SetColor reports its change as initial and puts the timer back to -1,
    // meaning no switch to measure from.
    color.SetColor(ZorbinColor::Blue);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes[1].initial);
    EXPECT_EQ(color.TimeSinceLastColorSwitch(), -1.0f);
    // Asking for the current colour raises no event, by either call.
    color.SetColor(ZorbinColor::Blue);
    color.SwitchColor(ZorbinColor::Blue);
    EXPECT_EQ(changes.size(), 2u);

    backend.RunFrames(6, 1.0f / 60.0f);
    EXPECT_EQ(color.TimeSinceLastColorSwitch(), -1.0f);  // stays -1 until a switch
    color.SwitchColor(ZorbinColor::Red);
    EXPECT_FALSE(changes.back().initial);
    backend.RunFrames(6, 1.0f / 60.0f);  // five steps of 0.02
    EXPECT_NEAR(color.TimeSinceLastColorSwitch(), 0.1f, 1e-6f);
}

// Neutral ground matches both colours and counts as a colour tag, yet has no colour of its own.
// Tags are case-sensitive, so "redground" is treated like an unknown or absent tag.
TEST_F(PlayerColorTest, TagRules) {
    struct Row {
        std::optional<std::string> tag;
        bool matchesBlue, matchesRed, notAColour;
        ZorbinColor colour;
    };
    const Row rows[] = {
        {"NeutralGround", true, true, false, ZorbinColor::Undefined},
        {"BlueGround", true, false, false, ZorbinColor::Blue},
        {"RedGround", false, true, false, ZorbinColor::Red},
        {"Deadly", false, false, true, ZorbinColor::Undefined},
        {"redground", false, false, true, ZorbinColor::Undefined},
        {std::nullopt, false, false, true, ZorbinColor::Undefined},
    };
    for (const auto& r : rows) {
        // The view borrows the row's string, which outlives it.
        std::optional<std::string_view> tag;
        if (r.tag) tag = *r.tag;
        EXPECT_EQ(color.DoesTagMatchesPlayerColor(tag), r.matchesBlue) << r.tag.value_or("(none)");
        EXPECT_EQ(color.TagIsNotAColorTag(tag), r.notAColour);
        EXPECT_EQ(color.ColorForTag(tag), r.colour);
    }
    // The first pass ran with the starting blue; this toggles to red, and only the match result is
    // checked again because it depends on the player's colour.
    color.SwitchColor();
    for (const auto& r : rows) {
        std::optional<std::string_view> tag;
        if (r.tag) tag = *r.tag;
        EXPECT_EQ(color.DoesTagMatchesPlayerColor(tag), r.matchesRed) << r.tag.value_or("(none)");
    }
}

TEST(PlatformLockTest, LocksWearTheLockedTagAndOpenOnceEvenWhenRegisteredLate) {
    HeadlessBackend backend;
    auto& manager = GameObject::Create("Locks").AddComponent<PlatformLockManager>();
    auto makeLock = [](const char* tag, bool hide) -> PlatformLock& {
        GameObject& platform = GameObject::Create("platform");
        platform.SetTag(tag);
        GameObject& holder = GameObject::Create("lock");
        // Kept inactive until both fields are set, because activation already puts the Locked tag
        // on the platform.
        holder.SetActive(false);
        auto& lock = holder.AddComponent<PlatformLock>();
        lock._platformGO = &platform;
        lock._hideOnUnlock = hide;
        holder.SetActive(true);
        return lock;
    };
    PlatformLock& a = makeLock("RedGround", false);
    PlatformLock& b = makeLock("BlueGround", true);
    EXPECT_EQ(a._platformGO->Tag(), "Locked");
    backend.Step(0.02f);  // locks register before their first frame
    manager.UnlockAllPlatforms();
    // The second call must change nothing: the platform keeps its restored tag.
    manager.UnlockAllPlatforms();
    EXPECT_EQ(a._platformGO->Tag(), "RedGround");
    EXPECT_FALSE(a.GetGameObject().ActiveSelf());
    EXPECT_FALSE(b._platformGO->ActiveSelf());
    // Registered after the unlock: still locked right after activation, it opens in the next step.
    PlatformLock& late = makeLock("RedGround", false);
    EXPECT_FALSE(late.Unlocked());
    backend.Step(0.02f);
    EXPECT_TRUE(late.Unlocked());
    EXPECT_EQ(late._platformGO->Tag(), "RedGround");
}

}  // namespace
}  // namespace zorbin
