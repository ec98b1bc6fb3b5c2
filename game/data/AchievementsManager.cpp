/*
 * Decides which achievements the player has earned by holding saved level records against the
 * authored levels. CheckAndReportNewAchievements goes through a table that pairs each identifier
 * setting with a test, and hands the identifiers whose test holds to a reporter. The tests are
 * built from two walks, one asking whether every level of a world passes and one whether some
 * level anywhere does; both skip tutorial levels. The public overload without a reporter sends the
 * results to GameCenterManager.
 */
#include "game/data/AchievementsManager.h"

#include "game/data/GameServicesConfig.h"
#include "game/services/GameCenterManager.h"

namespace zorbin {

namespace {

using O = LevelDynamicData::ObjectiveEnum;

// Gives null for a world number outside the authored list, so callers must test the result before
// they use it.
const WorldStaticData* World(const GameStaticData& data, int worldNum) {
    if (worldNum < 0 || worldNum >= static_cast<int>(data.Worlds().size())) return nullptr;
    return &data.Worlds()[static_cast<std::size_t>(worldNum)];
}

// True when every non-tutorial level of the world passes the test (reading a level record creates
// the default record of a level never played, which fails every test).
template <class Test>
bool EveryLevel(PlayerDynamicData& player, const GameStaticData& data, int worldNum, Test test) {
    // A world that is not authored fails here, before the player's record for it is asked for. An
    // authored world with nothing but tutorial levels passes, as no level is left to fail.
    const WorldStaticData* world = World(data, worldNum);
    if (!world) return false;
    WorldDynamicData& progress = player.WorldData(worldNum);
    for (int l = 0; l < world->NumberOfLevels(); ++l) {
        const LevelStaticData& level = world->Levels()[static_cast<std::size_t>(l)];
        // The tutorial check comes first so that the record of a tutorial level is never looked
        // up, and so never created by this walk.
        if (!level.IsTutorial() && !test(level, progress.LevelData(l))) return false;
    }
    return true;
}

// The time counts only once the level is finished. A time equal to the limit still earns gold:
// with a limit of 30, 30 passes and 30.1 does not.
bool Gold(const LevelStaticData& level, const LevelDynamicData& record) {
    return record.IsFinished() && record.Time() <= level.TimeForGoldMedal();
}

// Stops at the first level that passes, so records of later levels are not read. Without worlds or
// non-tutorial levels the answer is false.
template <class Test>
bool SomeLevel(PlayerDynamicData& player, const GameStaticData& data, Test test) {
    for (int w = 0; w < static_cast<int>(data.Worlds().size()); ++w) {
        const WorldStaticData& world = data.Worlds()[static_cast<std::size_t>(w)];
        for (int l = 0; l < world.NumberOfLevels(); ++l) {
            const LevelStaticData& level = world.Levels()[static_cast<std::size_t>(l)];
            if (!level.IsTutorial() && test(level, player.WorldData(w).LevelData(l))) return true;
        }
    }
    return false;
}

// Counts tutorial levels too, unlike the objective rule below, which subtracts them.
int LevelsOf(const GameStaticData& data, int worldNum) {
    const WorldStaticData* world = World(data, worldNum);
    return world ? world->NumberOfLevels() : 0;
}

}  // namespace

const std::string& AchievementsManager::AchievementID(std::string_view constant) {
    return GameServicesConfig::Shared().AchievementID(constant);
}

bool AchievementsManager::AllObjectivesInWorldCompleted(PlayerDynamicData& player, const GameStaticData& data, int worldNum) {
    const WorldStaticData* world = World(data, worldNum);
    if (!world) return false;
    // Compares totals instead of walking the levels, at three objectives for each non-tutorial
    // level. A world of 12 levels with 2 tutorials needs 3 * (12 - 2) = 30.
    return player.WorldData(worldNum).NumberOfCompletedObjectives() >=
           3 * (world->NumberOfLevels() - world->NumberOfTutorialLevels());
}

bool AchievementsManager::AllCoinsInWorldPicked(PlayerDynamicData& player, const GameStaticData& data, int worldNum) {
    return EveryLevel(player, data, worldNum, [](const LevelStaticData&, const LevelDynamicData& r) { return r.Objective(O::Coins); });
}

bool AchievementsManager::AllCrystalsInWorldPicked(PlayerDynamicData& player, const GameStaticData& data, int worldNum) {
    return EveryLevel(player, data, worldNum,
                      [](const LevelStaticData&, const LevelDynamicData& r) { return r.Objective(O::Crystals); });
}

bool AchievementsManager::AllStarsInWorldReceived(PlayerDynamicData& player, const GameStaticData& data, int worldNum) {
    return EveryLevel(player, data, worldNum, Gold);
}

// Without a GameCenterManager in the scene the rules are still evaluated but their reports are
// dropped. The load is requested last, after the reports have been handed over.
void AchievementsManager::CheckAndReportNewAchievements(PlayerDynamicData& player, const GameStaticData& data) {
    GameCenterManager* facade = GameCenterManager::Instance();
    CheckAndReportNewAchievements(player, data, [facade](const std::string& id, float percent) {
        if (facade) facade->ReportAchievement(id, percent);
    });
    if (facade) facade->LoadAchievements();
}

void AchievementsManager::CheckAndReportNewAchievements(PlayerDynamicData& player, const GameStaticData& data,
                                                        const Reporter& report) {
    // Starts empty on each call, so an achievement that still holds is reported again by the next
    // call. Within one call it keeps two settings with the same identifier from reporting it
    // twice.
    AchievementsDynamicData record;
    const int finished = player.NumberOfFinishedLevels();
    // The test is kept as a function, so it runs only when the loop below asks for it. The lambdas
    // capture this call's locals by reference and must not outlive it.
    struct Rule {
        const char* constant;
        std::function<bool()> holds;
    };
    // Half a world is an integer division: with 15 levels, 7 finished ones are enough.
    const Rule rules[] = {
        {kCompleteAllObjectivesInWorld0AchievementID, [&] { return AllObjectivesInWorldCompleted(player, data, 0); }},
        {kCollectAllCoinsInWorld0AchievementID, [&] { return AllCoinsInWorldPicked(player, data, 0); }},
        {kCollectAllCrystalsInWorld0AchievementID, [&] { return AllCrystalsInWorldPicked(player, data, 0); }},
        {k3StarsEverywhereInWorld0AchievementID, [&] { return AllStarsInWorldReceived(player, data, 0); }},
        {kFinishHalfOfWorld0AchievementID, [&] { return finished >= LevelsOf(data, 0) / 2; }},
        {kFinishTheWorld0AchievementID, [&] { return finished >= LevelsOf(data, 0); }},
        {kCompleteAllObjectivesInWorld1AchievementID, [&] { return AllObjectivesInWorldCompleted(player, data, 1); }},
        {kCollectAllCoinsInWorld1AchievementID, [&] { return AllCoinsInWorldPicked(player, data, 1); }},
        {kCollectAllCrystalsInWorld1AchievementID, [&] { return AllCrystalsInWorldPicked(player, data, 1); }},
        {k3StarsEverywhereInWorld1AchievementID, [&] { return AllStarsInWorldReceived(player, data, 1); }},
        {kFinishTheWorld1AchievementID, [&] { return finished >= LevelsOf(data, 1); }},
        {kCompleteAllObjectivesSomewhereAchievementID,
         [&] { return SomeLevel(player, data, [](const LevelStaticData&, const LevelDynamicData& r) { return r.AllObjectivesCompleted(); }); }},
        {k3StarsSomewhereAchievementID, [&] { return SomeLevel(player, data, Gold); }},
    };
    for (const Rule& rule : rules) {
        const std::string& id = AchievementID(rule.constant);
        // The cheap lookup comes first, so a rule whose identifier was already reported does not
        // walk the levels again.
        if (record[id] < 100.0f && rule.holds()) {
            report(id, 100.0f);
            record.SetAchievementProgress(id, 100.0f);
        }
    }
}

void AchievementsManager::RefreshAchievementsDynamicDataWithAchievements(AchievementsDynamicData& record,
                                                                         const std::vector<Achievement>* achievements) {
    // A null list means there is no answer to take over and keeps the record, while an empty list
    // clears it.
    if (!achievements) return;
    record.Clear();
    for (const auto& a : *achievements) record.SetAchievementProgress(a.Identifier(), a.PercentComplete());
}

void AchievementsManager::_ReportAchievement(const std::string& achievementID, float /*progress*/,
                                             AchievementsDynamicData& record) {
    record.SetAchievementProgress(achievementID, 100.0f);
}

}  // namespace zorbin
