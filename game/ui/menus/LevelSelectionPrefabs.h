#pragma once

namespace zorbin {

class GameObject;
class LevelSelectionManager;

// The level selection screen, built in code: a canvas whose 720 x 720 centre holds everything
// in any window shape (the strip and the bars reach to the edges), the paged strip, the top bar
// (back, world title, zorbin counter), the bottom bar (page arrows, leaderboard) and three alerts.
class LevelSelectionPrefabs final {
public:
    static constexpr float kReferenceSize = 720.0f;

    // `eventSystem` is the screen's input dispatcher, switched off while input is blocked.
    static LevelSelectionManager& BuildScreen(GameObject& root, GameObject& eventSystem);
};

}  // namespace zorbin
