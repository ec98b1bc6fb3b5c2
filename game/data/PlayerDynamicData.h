#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/WorldDynamicData.h"

namespace zorbin {

// The progress of one player: a world record per world number (grown on demand; an empty slot is
// a world never touched), the last level started and the one-time hint flags.
// World records are held by pointer so a reference from WorldData stays valid while the array grows.
class PlayerDynamicData final {
public:
    using WorldSlots = std::vector<std::unique_ptr<WorldDynamicData>>;

    PlayerDynamicData() = default;
    PlayerDynamicData(const PlayerDynamicData& other);
    PlayerDynamicData& operator=(const PlayerDynamicData& other);
    PlayerDynamicData(PlayerDynamicData&&) noexcept = default;
    PlayerDynamicData& operator=(PlayerDynamicData&&) noexcept = default;

    WorldDynamicData& WorldData(int worldNum);

    int NumberOfFinishedLevels() const;
    // The zorbins the player owns.
    int NumberOfCompletedObjectives() const;
    // The zorbins as last shown.
    int NumberOfPresentedCompletedObjectives() const;

    void SetLastPlayedLevel(int worldNum, int levelNum) {
        _lastPlayedWorldNum = worldNum;
        _lastPlayedLevelNum = levelNum;
    }
    void SetSpeedUpPickupsHintWasShown() { _speedUpPickupsHintWasShown = true; }
    void SetLateColorSwitchHintWasShown() { _lateColorSwitchHintWasShown = true; }

    std::int32_t LastPlayedLevelNum() const { return _lastPlayedLevelNum; }
    std::int32_t LastPlayedWorldNum() const { return _lastPlayedWorldNum; }
    bool SpeedUpPickupsHintWasShown() const { return _speedUpPickupsHintWasShown; }
    bool LateColorSwitchHintWasShown() const { return _lateColorSwitchHintWasShown; }
    bool FirstGameStart() const { return _firstGameStart; }

    const WorldSlots& Worlds() const { return _worlds; }

private:
    friend class ProgressJson;
    friend class ProgressNrbf;

    WorldSlots _worlds;
    std::int32_t _lastPlayedLevelNum = 0;
    std::int32_t _lastPlayedWorldNum = 0;
    bool _speedUpPickupsHintWasShown = false;
    bool _lateColorSwitchHintWasShown = false;
    bool _firstGameStart = false;
};

}  // namespace zorbin
