#pragma once

#include <cstdint>

#include "game/core/Singleton.h"

namespace zorbin {

// How the level selection opens, set just before it is loaded.
class LevelSelectionSetup final : public Singleton<LevelSelectionSetup> {
public:
    enum class IntroAnimationType : int32_t { Default = 0, FadeFromBlack = 1, MoveUp = 2 };

    static void Setup(IntroAnimationType intro, int worldNum, int levelNum) {
        _introAnimationType = intro;
        _worldNum = worldNum;
        _levelNum = levelNum;
    }
    static IntroAnimationType Intro() { return _introAnimationType; }
    static int WorldNum() { return _worldNum; }
    static int LevelNum() { return _levelNum; }

private:
    static inline IntroAnimationType _introAnimationType = IntroAnimationType::Default;
    static inline int _worldNum = 0;
    static inline int _levelNum = 0;
};

}  // namespace zorbin
