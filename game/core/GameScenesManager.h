#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "game/core/PersistentSingleton.h"

namespace zorbin {

// Scene names and the way every screen leaves for the next one: a timed transition during
// which interface input is off. Its routines run on the persistent instance, so a
// transition survives the scene change it causes.
class GameScenesManager final : public PersistentSingleton<GameScenesManager> {
public:
    static constexpr const char* kMainMenuSceneName = "MainMenu";
    static constexpr const char* kMainGameSceneName = "Main";
    static constexpr const char* kLevelCompleteSceneName = "LevelComplete";
    static constexpr const char* kLevelSelectionSceneName = "LevelSelection";
    static constexpr const char* kWorldSelectionSceneName = "WorldSelection";
    static constexpr const char* kHintMenuSceneName = "HintMenu";
    static constexpr const char* kRateOnTheAppStoreSceneName = "RateOnTheAppStore";
    static constexpr const char* kSettingsSceneName = "Settings";
    static constexpr const char* kHelpSceneName = "Help";
    static constexpr const char* kCreditsSceneName = "Credits";
    static constexpr const char* kDemoSceneName = "Demo";
    static constexpr const char* kBetatestSceneName = "Betatest";

    static void TransitionToScene(const std::string& sceneName, float minDuration);
    static void LoadSceneAfterDelay(const std::string& sceneName, float delay);
    static void LoadScene(const std::string& sceneName);
    static void LoadSceneAdditive(const std::string& sceneName);
    static std::string ActiveSceneName();
    static bool IsInTransition() { return InTransition(); }

private:
    Routine Transition(std::string sceneName, float minDuration);
    Routine DelayedLoad(std::string sceneName, float delay);

    // Whether a transition runs, kept by the current runtime (a fresh one starts with none).
    struct TransitionState {
        bool inTransition = false;
    };
    static bool& InTransition() { return Runtime::Current().GetOrEmplace<TransitionState>().inTransition; }
};

}  // namespace zorbin
