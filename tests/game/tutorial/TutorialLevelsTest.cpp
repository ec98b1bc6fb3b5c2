#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/FindObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PreferenceStore.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/PlayerController.h"
#include "game/scenes/GameScenes.h"
#include "game/tutorial/TextTutorialRegion.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialTexts.h"

// The tutorial levels played by someone who has never played: they touch nothing until a hint
// shows, then do what it says after a human reaction time. The slow motion must leave them time
// enough at every hint; a death here means a region sits too late, is too short or too fast.
namespace zorbin::test {
namespace {

namespace fs = std::filesystem;
using Action = ReplayFile::Action;

constexpr int kTapFrames = 6;    // a tap lasts about a tenth of a second
constexpr int kHoldFrames = 36;  // "hold" is held for a good half second

// Frames are real time: the runner steps 1/60 s of real time whatever the game's time scale.
class NewPlayer {
public:
    explicit NewPlayer(int reactionFrames) : _reaction(reactionFrames) {}

    void operator()(int frame, std::vector<ReplayFile::Entry>& out) {
        const Tutorial* tutorial = FindObjectOfType<Tutorial>();
        const TutorialRegion* region = tutorial ? tutorial->LastRegion() : nullptr;
        if (region != _seen) {
            _seen = region;
            if (const auto* text = dynamic_cast<const TextTutorialRegion*>(region)) Plan(text->_key, frame + _reaction);
        }
        if (_waitForFall && Falling()) {
            _waitForFall = false;
            Press(frame + _reaction, kTapFrames);
        }
        for (auto it = _due.begin(); it != _due.end();) {
            if (it->frame > frame) {
                ++it;
                continue;
            }
            if (it->action) out.push_back({frame, *it->action});
            else _waitForFall = true;
            it = _due.erase(it);
        }
    }

    std::vector<std::string> hints;  // in the order they were acted on

private:
    void Plan(const std::string& key, int at) {
        hints.push_back(key);
        if (key == TutorialTexts::kTapToJump) Press(at, kTapFrames);
        else if (key == TutorialTexts::kHoldToJump) Press(at, kHoldFrames);
        else if (key == TutorialTexts::kTapToSwitch) _due.push_back({at, Action::Switch});
        else if (key == TutorialTexts::kJumpAndSwitch) {
            Press(at, kTapFrames);
            _due.push_back({at + _reaction, Action::Switch});
        } else if (key == TutorialTexts::kDoubleJump) {
            Press(at, kTapFrames);
            _due.push_back({at + kTapFrames + 1, std::nullopt});  // then taps again once it falls
        }
        // Other hints tell, they ask for nothing.
    }
    void Press(int at, int frames) {
        _due.push_back({at, Action::JumpDown});
        _due.push_back({at + frames, Action::JumpUp});
    }
    static bool Falling() {
        const auto* player = FindObjectOfType<PlayerController>();
        const auto* body = player ? player->GetComponent<Rigidbody2D>() : nullptr;
        return body && body->Velocity().y < 0.0f;
    }

    // Without an action: from then on, wait for the zorbin to fall and tap again.
    struct Due {
        int frame;
        std::optional<Action> action;
    };

    int _reaction;
    const TutorialRegion* _seen = nullptr;
    std::vector<Due> _due;
    bool _waitForFall = false;
};

struct Played {
    LevelRunner::Report report;
    std::vector<std::string> hints;
};

// Without a reaction time the player touches nothing at all.
Played PlayAsNewPlayer(const std::string& level, std::optional<int> reactionFrames) {
    const fs::path dir = fs::temp_directory_path() / ("zorbin-newplayer-" + std::to_string(::getpid()) + "-" + level);
    fs::remove_all(dir);
    PreferenceStore::ResetShared(dir);
    Played played;
    {
        HeadlessBackend backend;
        RegisterGameScenes();
        std::string error;
        const auto scene = LevelRunner::PrepareLevel(level, error);
        EXPECT_TRUE(scene) << error;
        if (!scene) return {};
        MainGameSetup::Setup(0, std::stoi(level.substr(3)));
        ReplayFile replay;
        replay.level = level;
        replay.maxFrames = 90 * 60;
        NewPlayer pilot(reactionFrames.value_or(0));
        LevelRunner::Pilot play;
        if (reactionFrames) play = [&](int f, auto& out) { pilot(f, out); };
        played.report = LevelRunner::Run(backend, *scene, replay, play);
        played.hints = pilot.hints;
    }
    fs::remove_all(dir);
    return played;
}

struct NewPlayerCase {
    const char* level;
    std::vector<std::string> hints;  // every hint the level shows, in order
};

class TutorialLevels : public ::testing::TestWithParam<NewPlayerCase> {};

// A quick, a typical (0.45 s) and a slow reaction all finish at the first try; every lesson asks
// for its input, so touching nothing does not finish.
TEST_P(TutorialLevels, ANewPlayerFinishesByFollowingTheHints) {
    const NewPlayerCase& c = GetParam();
    for (const int reaction : {18, 27, 36}) {
        const Played p = PlayAsNewPlayer(c.level, reaction);
        EXPECT_EQ(p.report.outcome, "finished") << c.level << ", reaction " << reaction << " frames: " << p.report.ToJson();
        EXPECT_EQ(p.report.respawns, 0) << c.level << ", reaction " << reaction << " frames";
        EXPECT_EQ(p.hints, c.hints) << c.level << ", reaction " << reaction << " frames";
    }
    EXPECT_NE(PlayAsNewPlayer(c.level, std::nullopt).report.outcome, "finished") << c.level << " without input";
}

using T = TutorialTexts;
INSTANTIATE_TEST_SUITE_P(
    Authored, TutorialLevels,
    ::testing::Values(NewPlayerCase{"W0L00", {T::kTapToJump, T::kHoldToJump, T::kTapToSwitch, T::kJumpAndSwitch}},
                      NewPlayerCase{"W0L01", {T::kTapToJump, T::kDoubleJump, T::kDoubleJump, T::kDoubleJump}},
                      NewPlayerCase{"W0L02", {T::kJumpAndSwitch, T::kJumpAndSwitch, T::kJumpAndSwitch, T::kTapToJump,
                                              T::kCheckpoint, T::kSwitchGate}}),
    [](const auto& info) { return std::string(info.param.level); });

}  // namespace
}  // namespace zorbin::test
