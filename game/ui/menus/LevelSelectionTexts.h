#pragma once

namespace zorbin {

// The string-table keys of the level selection's and its panels' texts. A level's name is
// kLevelName followed by its ID; the world title is kWorld, a space and the world's numeral.
struct LevelSelectionTexts final {
    static constexpr const char* kLevelName = "LevelName";
    static constexpr const char* kWorld = "LevelSelectionWorld";
    // A world's name is this prefix and the world's number from 0.
    static constexpr const char* kWorldName = "WorldName";
    static constexpr const char* kTutorial = "LevelPanelTutorial";
    static constexpr const char* kTutorialFinished = "LevelPanelTutorialFinished";
    static constexpr const char* kPlay = "LevelPanelPlay";
    static constexpr const char* kZorbinsNeeded = "LevelPanelZorbinsNeeded";
    static constexpr const char* kFriends = "LeaderboardFriends";
    static constexpr const char* kEveryone = "LeaderboardEveryone";
    static constexpr const char* kNoScores = "LevelPanelNoScores";
    static constexpr const char* kZorbinsCountAlert = "AlertZorbinsCount";
    static constexpr const char* kNeedZorbinsToUnlockAlert = "AlertNeedZorbinsToUnlock";
    static constexpr const char* kSimpleUnlockAlert = "AlertSimpleUnlock";
    static constexpr const char* kPractice = "PracticeButton";
    static constexpr const char* kWatch = "WatchButton";
    static constexpr const char* kPracticeChoose = "PracticeChoose";
    static constexpr const char* kBack = "ButtonBack";
};

}  // namespace zorbin
