#pragma once

#include <cstdint>

#include "game/core/Singleton.h"

namespace zorbin {

// How the level selection opens, set just before it is loaded. Placed in the screen's scene,
// its authored test set-up can stand in for the caller's (with a warning).
class LevelSelectionSetup final : public Singleton<LevelSelectionSetup> {
public:
    enum class IntroAnimationType : int32_t { None = 0, FadeFromBlack = 1, MoveUp = 2 };

    static void Setup(IntroAnimationType introAnimation, int worldNum, int levelNum) {
        _introAnimation = introAnimation;
        _worldNum = worldNum;
        _levelNum = levelNum;
    }
    static IntroAnimationType IntroAnimation() { return _introAnimation; }
    static int WorldNum() { return _worldNum; }
    static int LevelNum() { return _levelNum; }

    void Awake() override;

    // Authored test set-up.
    bool _useTestSetup = false;
    int _testLevelNum = 0;
    int _testWorldNum = 0;
    bool _resetProgress = false;
    IntroAnimationType _testIntroAnimationType = IntroAnimationType::None;

private:
    static inline IntroAnimationType _introAnimation = IntroAnimationType::None;
    static inline int _worldNum = 0;
    static inline int _levelNum = 0;
};

}  // namespace zorbin
