#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/PersistentSingleton.h"
#include "game/data/Achievement.h"
#include "game/data/GameCenterDynamicData.h"

namespace zorbin {

// Facade of the game service for achievements. The iOS message handlers are the entry points a
// native layer would call; on this target the achievements go to the local game service, which
// keeps them unlocked across runs, and loading them answers at once with what it keeps.
class GameCenterManager final : public PersistentSingleton<GameCenterManager> {
public:
    static constexpr const char* kGameCenterDynamicDataFileName = "GameCenter.dat";
    static constexpr const char* kGameCenterDynamicDataKey = "GameCenterDynamicData";  // declared; unused

    // The cache starts empty (it is never read back) and is written to the data folder on quit.
    void OnApplicationQuit() override;

    // An empty identifier is ignored; a report of 100 percent unlocks the achievement.
    void ReportAchievement(std::string_view achievementID, float percent);
    // Takes the achievements kept by the service as the last loaded ones and raises
    // AchievementsWereLoadedEvent with them.
    void LoadAchievements();
    void ResetAchievements();

    // message: a JSON array of {"identifier": string, "percentComplete": number}.
    void LoadAchievementsHandler(std::string_view message);

    const std::vector<Achievement>& LastLoadedAchievements() const {
        return _gameCenterDynamicData.LastLoadedAchievements();
    }
    GameCenterDynamicData& CacheData() { return _gameCenterDynamicData; }

    Event<const std::vector<Achievement>&> AchievementsWereLoadedEvent;

private:
    GameCenterDynamicData _gameCenterDynamicData;
};

}  // namespace zorbin
