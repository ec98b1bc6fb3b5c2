#pragma once

#include <string>

#include "game/core/PersistentSingleton.h"

namespace zorbin {

// The one way the menus start a level: remembers it for the game scene, shows a due hint
// first, and loads the level's scene after the leaving screen's animation.
class MainGameSceneLoader final : public PersistentSingleton<MainGameSceneLoader> {
public:
    void LoadMainGameScene(int worldNum, int levelNum, float minTransitionDuration);

    // The hint screen's set-up: which hint, and the scene to load after it.
    static const std::string& HintNextScene() { return _hintNextScene; }
    static int PendingHint() { return _pendingHint; }

private:
    static inline std::string _hintNextScene;
    static inline int _pendingHint = 0;
};

}  // namespace zorbin
