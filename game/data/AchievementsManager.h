#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Achievement.h"
#include "game/data/AchievementsDynamicData.h"
#include "game/data/GameStaticData.h"
#include "game/data/PlayerDynamicData.h"

namespace zorbin {

// The thirteen achievement rules over saved progress. The identifiers belong to the game-service
// account: each constant below names the setting in GameServicesConfig that holds its identifier,
// and AchievementID(constant) gives that identifier.
class AchievementsManager final {
public:
    static constexpr const char* kAchievementsDynamicDataFileName = "Achievements.dat";  // declared; unused
    static constexpr const char* kAchievementsDynamicDataKey = "AchievementsDynamicData";  // declared; unused

    static constexpr const char* kCompleteAllObjectivesInWorld0AchievementID = "kCompleteAllObjectivesInWorld0AchievementID";
    static constexpr const char* kCollectAllCoinsInWorld0AchievementID = "kCollectAllCoinsInWorld0AchievementID";
    static constexpr const char* kCollectAllCrystalsInWorld0AchievementID = "kCollectAllCrystalsInWorld0AchievementID";
    static constexpr const char* kCompleteAllObjectivesSomewhereAchievementID = "kCompleteAllObjectivesSomewhereAchievementID";
    static constexpr const char* k3StarsSomewhereAchievementID = "k3StarsSomewhereAchievementID";
    static constexpr const char* k3StarsEverywhereInWorld0AchievementID = "k3StarsEverywhereInWorld0AchievementID";
    static constexpr const char* kFinishHalfOfWorld0AchievementID = "kFinishHalfOfWorld0AchievementID";
    static constexpr const char* kFinishTheWorld0AchievementID = "kFinishTheWorld0AchievementID";
    static constexpr const char* kCompleteAllObjectivesInWorld1AchievementID = "kCompleteAllObjectivesInWorld1AchievementID";
    static constexpr const char* kCollectAllCoinsInWorld1AchievementID = "kCollectAllCoinsInWorld1AchievementID";
    static constexpr const char* kCollectAllCrystalsInWorld1AchievementID = "kCollectAllCrystalsInWorld1AchievementID";
    static constexpr const char* kFinishTheWorld1AchievementID = "kFinishTheWorld1AchievementID";
    static constexpr const char* k3StarsEverywhereInWorld1AchievementID = "k3StarsEverywhereInWorld1AchievementID";

    static const std::string& AchievementID(std::string_view constant);

    // Called with (identifier, percent) for every achievement whose rule holds.
    using Reporter = std::function<void(const std::string& achievementID, float percent)>;

    // Evaluates every rule and reports each that holds as 100 percent through the game-service
    // facade, then asks the facade to load the achievements.
    static void CheckAndReportNewAchievements(PlayerDynamicData& player, const GameStaticData& data);
    // The same with the reports going to `report` (the facade is not touched).
    static void CheckAndReportNewAchievements(PlayerDynamicData& player, const GameStaticData& data, const Reporter& report);

    static bool AllObjectivesInWorldCompleted(PlayerDynamicData& player, const GameStaticData& data, int worldNum);
    static bool AllCoinsInWorldPicked(PlayerDynamicData& player, const GameStaticData& data, int worldNum);
    static bool AllCrystalsInWorldPicked(PlayerDynamicData& player, const GameStaticData& data, int worldNum);
    static bool AllStarsInWorldReceived(PlayerDynamicData& player, const GameStaticData& data, int worldNum);

    // Replaces the record's content by the given achievements; leaves it as it is without them.
    static void RefreshAchievementsDynamicDataWithAchievements(AchievementsDynamicData& record,
                                                               const std::vector<Achievement>* achievements);
    // Stores 100 for the identifier in the record (the Android service is reached by the sign-in layer).
    static void _ReportAchievement(const std::string& achievementID, float progress, AchievementsDynamicData& record);

    // The record is never stored: loading gives nothing, saving does nothing.
    static std::optional<AchievementsDynamicData> LoadAchievementsDynamicData() { return std::nullopt; }
    static void SaveAchievementsDynamicData(const AchievementsDynamicData&) {}
};

}  // namespace zorbin
