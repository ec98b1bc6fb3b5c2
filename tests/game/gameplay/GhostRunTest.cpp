#include <gtest/gtest.h>

#include <vector>

#include "LevelFixture.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/GhostRunner.h"
#include "game/gameplay/RunRecorder.h"
#include "game/services/RunRecord.h"

namespace zorbin::test {
namespace {

const std::string kFloor = Box(50, 0.25f, 100, 0.5f, "NeutralGround");
const std::string kCheckpoints = R"(,"checkpoints":[{"pos":[4,2],"size":[0.5,4]},{"pos":[9,2],"size":[0.5,4]}])";
constexpr int kFrames = 240;

// The best run: jumps that leave the ground, so the path is not a straight line.
struct BestRun {
    RunRecord record;
    std::vector<glm::vec2> positions;  // the player after each frame's one physics step
};

BestRun PlayBest(const std::string& level) {
    LevelRun run(level);
    BestRun best;
    for (int jump : {20, 90, 160}) {
        run.JumpDown(jump);
        run.JumpUp(jump + 12);
    }
    best.positions.push_back(run.Pos());  // after the step that ran while loading
    for (int i = 0; i < kFrames; ++i) {
        run.Run(1);
        best.positions.push_back(run.Pos());
    }
    best.record = RunRecorder::Instance()->Finished(4.8f);
    return best;
}

TEST(GhostRun, RecordsThePlayerAfterEveryStepAndTheCheckpointsReached) {
    const BestRun best = PlayBest(Level(kFloor, kCheckpoints));
    ASSERT_EQ(best.record.path.size(), best.positions.size());
    for (size_t i = 0; i < best.positions.size(); ++i) ASSERT_EQ(best.record.path[i], best.positions[i]) << "step " << i;
    EXPECT_EQ(best.record.splits.size(), 2u);
    EXPECT_EQ(best.record.simulation, RunRecord::kSimulationVersion);
    EXPECT_NE(best.record.levelHash, 0u);
    // The inputs are kept as a replay names them, in frame order.
    ASSERT_EQ(best.record.inputs.size(), 6u);
    EXPECT_EQ(best.record.inputs.front().action, "jump_down");
    EXPECT_EQ(best.record.inputs.back().action, "jump_up");
}

// The ghost is where the best run was after the same number of steps, whatever this attempt does.
TEST(GhostRun, GhostStandsWhereTheBestRunStoodAtEveryStep) {
    const std::string level = Level(kFloor, kCheckpoints);
    const BestRun best = PlayBest(level);
    LevelRun run(level);  // plays without jumping: behind the ghost in the air and on the ground
    auto* ghost = FindObjectOfType<GhostRunner>();
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(ghost->Follow(best.record, true));
    const glm::vec3 first = ghost->GetTransform().Position();
    EXPECT_EQ(glm::vec2(first), best.positions[0]);
    int differing = 0;
    for (int i = 1; i <= kFrames; ++i) {
        run.Run(1);
        const glm::vec3 at = ghost->GetTransform().Position();
        ASSERT_EQ(glm::vec2(at), best.positions[static_cast<size_t>(i)]) << "step " << i;
        differing += run.Pos() != best.positions[static_cast<size_t>(i)];
    }
    EXPECT_GT(differing, 0) << "the attempt ran the best run's path itself";
    // Past the end of the best run it waits at its last position.
    run.Run(5);
    EXPECT_EQ(glm::vec2(ghost->GetTransform().Position()), best.positions.back());
}

// The ghost must not change the player's own simulation.
TEST(GhostRun, FollowingAGhostLeavesThePlayersRunUnchanged) {
    const std::string level = Level(kFloor, kCheckpoints);
    const BestRun best = PlayBest(level);
    LevelRun run(level);
    ASSERT_TRUE(FindObjectOfType<GhostRunner>()->Follow(best.record, true));
    for (int jump : {20, 90, 160}) {
        run.JumpDown(jump);
        run.JumpUp(jump + 12);
    }
    for (int i = 1; i <= kFrames; ++i) {
        run.Run(1);
        ASSERT_EQ(run.Pos(), best.positions[static_cast<size_t>(i)]) << "step " << i;
    }
}

TEST(GhostRun, SplitsCompareEachCheckpointWithTheBestRun) {
    const std::string level = Level(kFloor, kCheckpoints);
    BestRun best = PlayBest(level);
    ASSERT_EQ(best.record.splits.size(), 2u);
    best.record.splits = {best.record.splits[0] + 0.5f, best.record.splits[1] - 0.25f};
    LevelRun run(level);
    auto* ghost = FindObjectOfType<GhostRunner>();
    ASSERT_TRUE(ghost->Follow(best.record, false));
    EXPECT_FALSE(ghost->Visible());
    struct Split {
        int index;
        float difference;
    };
    std::vector<Split> splits;
    Subscription s = ghost->SplitEvent.Add([&](int index, float time, float bestTime) { splits.push_back({index, time - bestTime}); });
    for (int jump : {20, 90, 160}) {
        run.JumpDown(jump);
        run.JumpUp(jump + 12);
    }
    run.Run(kFrames);
    ASSERT_EQ(splits.size(), 2u);
    EXPECT_EQ(splits[0].index, 0);
    EXPECT_NEAR(splits[0].difference, -0.5f, 1e-4f);  // ahead
    EXPECT_EQ(splits[1].index, 1);
    EXPECT_NEAR(splits[1].difference, 0.25f, 1e-4f);  // behind
}

// A run of another simulation, other level content or another step time is not followed.
TEST(GhostRun, RunsThatDoNotFitThisBuildOrLevelAreNotFollowed) {
    const std::string level = Level(kFloor, kCheckpoints);
    const BestRun best = PlayBest(level);
    struct Case {
        const char* name;
        void (*change)(RunRecord&);
    };
    const Case cases[] = {
        {"older simulation", [](RunRecord& r) { r.simulation += 1; }},
        {"other level", [](RunRecord& r) { r.levelHash ^= 1u; }},
        {"other step", [](RunRecord& r) { r.stepDelta *= 2.0f; }},
        {"no positions", [](RunRecord& r) { r.path.clear(); }},
    };
    for (const Case& c : cases) {
        RunRecord r = best.record;
        c.change(r);
        LevelRun run(level);
        auto* ghost = FindObjectOfType<GhostRunner>();
        EXPECT_FALSE(ghost->Follow(r, true)) << c.name;
        EXPECT_FALSE(ghost->Visible()) << c.name;
    }
    // Moving one platform changes the level's content hash.
    LevelRun moved(Level(Box(50, 0.3f, 100, 0.5f, "NeutralGround"), kCheckpoints));
    EXPECT_NE(EnvironmentManager::Instance()->_contentHash, best.record.levelHash);
}

TEST(GhostRun, RecordSurvivesItsTextBitForBit) {
    const BestRun best = PlayBest(Level(kFloor, kCheckpoints));
    std::string error;
    auto back = RunRecord::FromJson(nlohmann::json::parse(best.record.ToJson().dump()), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->path, best.record.path);
    EXPECT_EQ(back->splits, best.record.splits);
    EXPECT_EQ(back->levelHash, best.record.levelHash);
    EXPECT_EQ(back->stepDelta, best.record.stepDelta);
    ASSERT_EQ(back->inputs.size(), best.record.inputs.size());
}

}  // namespace
}  // namespace zorbin::test
