#pragma once

namespace zorbin {

class GameObject;
class LevelCompleteController;

// The level-complete screen as its scene places it: backdrop, fireworks, the result with its
// medals, the objective circles, the leaderboard excerpt and the buttons, under one canvas
// driven by the "LevelComplete" animation controller (each circle by "LevelCompleteCircle").
class LevelCompletePrefabs final {
public:
    // A layout of this size fits either way up: the canvas scales it to the screen's smaller ratio.
    static constexpr float kReferenceWidth = 900.0f;
    static constexpr float kReferenceHeight = 720.0f;
    static constexpr int kSparks = 96;

    static LevelCompleteController& BuildLevelCompleteScreen(GameObject& root);
};

}  // namespace zorbin
