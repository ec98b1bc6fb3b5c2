#pragma once

#include "game/core/PersistentSingleton.h"

namespace zorbin {

// The one way the menus start a level: remembers it for the game scene, shows a due hint
// first, and loads the level's scene after the leaving screen's animation.
class MainGameSceneLoader final : public PersistentSingleton<MainGameSceneLoader> {
public:
    void LoadMainGameScene(int worldNum, int levelNum, float minTransitionDuration);
};

}  // namespace zorbin
