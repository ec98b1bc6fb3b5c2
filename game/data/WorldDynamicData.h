#pragma once

#include <optional>
#include <vector>

#include "game/data/LevelDynamicData.h"

namespace zorbin {

// The progress of one world: the actual record of each level and the record as last shown in the
// level selection. Level arrays grow on demand; an empty slot is a level never touched.
class WorldDynamicData final {
public:
    // The smallest capacity asked for when a level array is first needed (so it gets 21 slots).
    static constexpr int kDefaultNumberOfLevels = 20;

    using LevelSlots = std::vector<std::optional<LevelDynamicData>>;

    // The record of the level, growing the array and filling the slot with a default record first.
    LevelDynamicData LevelData(int levelNum);
    LevelDynamicData PresentedLevelData(int levelNum);
    void SetLevelData(int levelNum, const LevelDynamicData& record);
    void SetPresentedLevelData(int levelNum, const LevelDynamicData& record);

    int NumberOfFinishedLevels() const;
    int NumberOfPresentedFinishedLevels() const;
    int NumberOfCompletedObjectives() const;
    int NumberOfPresentedCompletedObjectives() const;

    bool UnlockWasShown() const { return _unlockWasShown; }
    void MarkUnlockWasShown() { _unlockWasShown = true; }

    const LevelSlots& LevelsData() const { return _levelsData; }
    const LevelSlots& PresentedLevelsData() const { return _presentedLevelsData; }

private:
    friend class ProgressJson;
    friend class ProgressNrbf;

    static LevelDynamicData& Slot(LevelSlots& slots, int levelNum);

    LevelSlots _levelsData;
    LevelSlots _presentedLevelsData;
    bool _unlockWasShown = false;
};

}  // namespace zorbin
