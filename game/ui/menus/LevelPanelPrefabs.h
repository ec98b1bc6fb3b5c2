#pragma once

namespace zorbin {

class GameObject;
class LevelPanelFinished;

// The level panel template and its state parts, built in code. Each part's name is the path
// its panel's animations address.
class LevelPanelPrefabs final {
public:
    static constexpr const char* kLevelPanel = "LevelPanel";
    static constexpr const char* kLocked = "LevelPanelLocked";
    static constexpr const char* kUnfinished = "LevelPanelUnfinished";
    static constexpr const char* kFinishedLevel = "LevelPanelFinished";
    static constexpr const char* kFinishedTutorial = "LevelPanelFinishedTutorial";
    static constexpr const char* kLeaderboard = "LevelPanelLeaderboard";
    static constexpr float kPanelHeight = 500.0f;

    // Idempotent.
    static void Register();

    static void BuildLevelPanel(GameObject& root);
    static void BuildLocked(GameObject& root);
    static void BuildUnfinished(GameObject& root);
    static void BuildFinishedLevel(GameObject& root);
    static void BuildFinishedTutorial(GameObject& root);
    static void BuildLeaderboard(GameObject& root);

private:
    static void BuildRunActions(GameObject& root, LevelPanelFinished& finished);
};

}  // namespace zorbin
