#pragma once

#include <cstdint>
#include <string>

#include "game/data/MedalTypeEnum.h"

namespace zorbin {

// One authored level: what scene to load, its medal limits, unlock cost and leaderboards.
class LevelStaticData final {
public:
    LevelStaticData() = default;
    LevelStaticData(std::string sceneName, std::string levelID, bool isTutorial, float timeForGoldMedal,
                    float timeForSilverMedal, std::int32_t zorbinsToUnlock, std::string leaderboardID,
                    std::string androidLeaderboardID)
        : _sceneName(std::move(sceneName)),
          _levelID(std::move(levelID)),
          _isTutorial(isTutorial),
          _timeForGoldMedal(timeForGoldMedal),
          _timeForSilverMedal(timeForSilverMedal),
          _zorbinsToUnlock(zorbinsToUnlock),
          _leaderboardID(std::move(leaderboardID)),
          _androidLeaderboardID(std::move(androidLeaderboardID)) {}

    const std::string& SceneName() const { return _sceneName; }
    const std::string& LevelID() const { return _levelID; }
    bool IsTutorial() const { return _isTutorial; }
    float TimeForGoldMedal() const { return _timeForGoldMedal; }
    float TimeForSilverMedal() const { return _timeForSilverMedal; }
    std::int32_t ZorbinsToUnlock() const { return _zorbinsToUnlock; }
    const std::string& LeaderboardID() const { return _leaderboardID; }
    const std::string& AndroidLeaderboardID() const { return _androidLeaderboardID; }

    // Gold at or below the gold time, silver at or below the silver time, else bronze (also for NaN):
    // a finished level always has a medal.
    MedalTypeEnum MedalTypeForTime(float time) const;
    // The time to beat for the next better medal; 0 when gold is already reached.
    float NextMedalTimeForTime(float time) const;

private:
    friend class GameStaticDataJson;

    std::string _sceneName;
    std::string _levelID;
    bool _isTutorial = false;
    float _timeForGoldMedal = 0.0f;
    float _timeForSilverMedal = 0.0f;
    std::int32_t _zorbinsToUnlock = 0;
    std::string _leaderboardID;
    std::string _androidLeaderboardID;
};

}  // namespace zorbin
