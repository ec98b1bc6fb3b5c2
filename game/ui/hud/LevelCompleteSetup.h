#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/data/LevelDynamicData.h"

namespace zorbin {

// The finished attempt, handed to the level-complete screen.
struct LevelCompleteResult {
    int worldNum = 0;
    int levelNum = 0;
    float time = 0.0f;
    int pickedCoins = 0;
    int totalCoins = 0;
    int pickedCrystals = 0;
    int totalCrystals = 0;
    LevelDynamicData previous;
    std::string splits;  // against the best run, when there was one
};

// Carries the result of a finished level into the "LevelComplete" scene in statics, filled by
// Setup just before the scene loads. The component in that scene can install a test result of its
// own fields instead (a screen opened directly); otherwise it only notes when nothing was set.
class LevelCompleteSetup final : public Component {
public:
    using Result = LevelCompleteResult;

    static void Setup(int worldNum, int levelNum, float time, int pickedCoinsCount, int totalCoins,
                      int pickedCrystalsCount, int totalCrystals, const LevelDynamicData& oldLevelDynamicData) {
        _result = {worldNum,     levelNum,     time, pickedCoinsCount, totalCoins, pickedCrystalsCount,
                   totalCrystals, oldLevelDynamicData, std::string()};
        _isSet = _hasResult = true;
    }
    // After Setup: the attempt's splits against the best run.
    static void SetSplits(std::string splits) { _result.splits = std::move(splits); }
    static const Result& LastResult() { return _result; }
    // Shows the last result once more (back from watching the run); false when there is none.
    static bool Restore() {
        if (!_hasResult) return false;
        _isSet = true;
        return true;
    }
    static bool IsSet() { return _isSet; }

    static int WorldNum() { return _result.worldNum; }
    static int LevelNum() { return _result.levelNum; }
    static float Time() { return _result.time; }
    static int PickedCoinsCount() { return _result.pickedCoins; }
    static int TotalCoins() { return _result.totalCoins; }
    static int PickedCrystalsCount() { return _result.pickedCrystals; }
    static int TotalCrystals() { return _result.totalCrystals; }
    static const LevelDynamicData& OldLevelDynamicData() { return _result.previous; }

    void Awake() override;
    // A later screen without a fresh Setup must not take this result for its own.
    void OnDestroy() override { _isSet = false; }

    // Authored test set-up.
    bool _useTestSetup = false;
    int _worldNum = 0, _levelNum = 2;
    float _time = 41.5f;
    int _pickedCoinsCount = 3, _totalCoins = 3, _pickedCrystalsCount = 1, _totalCrystals = 2;
    bool _newFinished = true;
    float _newProgress = 1.0f;
    bool _newCoinsObjective = true, _newCrystalsObjective = false, _newNoColorSwitchObjective = false;
    float _newTime = 41.5f;
    bool _oldFinished = true;
    float _oldProgress = 1.0f;
    bool _oldCoinsObjective = false, _oldCrystalsObjective = false, _oldNoColorSwitchObjective = false;
    float _oldTime = 43.0f;

private:
    static inline Result _result;
    static inline bool _isSet = false;
    static inline bool _hasResult = false;
};

}  // namespace zorbin
