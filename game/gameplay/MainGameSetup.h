#pragma once

#include <optional>

#include "game/core/Singleton.h"
#include "game/data/LevelStaticData.h"
#include "game/gameplay/PlayModeSetup.h"

namespace zorbin {

// Carries the level to play from the menus into the game scene: the numbers are static so
// they outlive the scene that set them.
class MainGameSetup final : public Singleton<MainGameSetup> {
public:
    static void Setup(int worldNum, int levelNum) {
        _worldNum = worldNum;
        _levelNum = levelNum;
        _customLevel.reset();
        PlayModeSetup::Reset();
    }
    // A level played from a file outside the authored tree: its own record, no saved progress.
    static void SetupCustomLevel(const LevelStaticData& level) { _customLevel = level; }
    static const std::optional<LevelStaticData>& CustomLevel() { return _customLevel; }
    int WorldNum() const { return _worldNum; }
    int LevelNum() const { return _levelNum; }
    static int StaticWorldNum() { return _worldNum; }
    static int StaticLevelNum() { return _levelNum; }

private:
    static inline int _worldNum = 0;
    static inline int _levelNum = 0;
    static inline std::optional<LevelStaticData> _customLevel;
};

}  // namespace zorbin
