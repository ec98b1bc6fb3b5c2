#pragma once

namespace zorbin {

// The texts of the level selection and its panels, in one place until the string tables
// replace them.
struct LevelSelectionTexts final {
    static constexpr const char* kLevelName = "Level ";
    static constexpr const char* kWorld = "WORLD ";
    static constexpr const char* kTutorial = "TUTORIAL";
    static constexpr const char* kTutorialFinished = "Tutorial complete";
    static constexpr const char* kPlay = "PLAY";
    static constexpr const char* kZorbinsNeeded = "needed";
    static constexpr const char* kFriends = "Friends";
    static constexpr const char* kEveryone = "Everyone";
    static constexpr const char* kNoScores = "No times yet";
    static constexpr const char* kZorbinsCountAlert =
        "Every objective you complete earns a zorbin.\nZorbins open new levels.";
    static constexpr const char* kNeedZorbinsToUnlockAlert =
        "You need more zorbins for this level.\nComplete objectives to earn them.";
    static constexpr const char* kSimpleUnlockAlert = "Finish the levels before this one to open it.";
};

}  // namespace zorbin
