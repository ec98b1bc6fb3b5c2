#pragma once

#include "game/core/Singleton.h"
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
};

class LevelCompleteSetup final : public Singleton<LevelCompleteSetup> {
public:
    using Result = LevelCompleteResult;

    static void Setup(int worldNum, int levelNum, float time, int pickedCoins, int totalCoins, int pickedCrystals,
                      int totalCrystals, const LevelDynamicData& previous) {
        _result = {worldNum, levelNum, time, pickedCoins, totalCoins, pickedCrystals, totalCrystals, previous};
    }
    static const Result& LastResult() { return _result; }

private:
    static inline Result _result;
};

}  // namespace zorbin
