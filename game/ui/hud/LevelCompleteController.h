#pragma once

#include <vector>

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "game/gameplay/BestRunOffer.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/LevelDynamicData.h"
#include "game/data/LevelStaticData.h"

namespace zorbin {

class Animator;
class Button;
class GameObject;
class LevelCompleteCircle;
class LevelCompleteLeaderboard;
class Medal;
class MenuSoundManager;
class ReplayThumbnailImage;
class SingleLongSoundPlayer;
class Text;

// The level-complete screen: a timed sequence of animation steps telling what the attempt
// achieved (time and its difference to the best, medals, objectives dropping into their
// circles, fireworks on a new best time), then the continue and restart buttons; a level whose
// objectives were all complete before shows its leaderboard excerpt instead of the objectives.
class LevelCompleteController final : public Component {
public:
    static constexpr int kNoColorSwitchObjectiveIdx = 2;

    // "m:ss.mmm", with "+" before a positive value when asked and "-" before a negative one.
    static std::string TimeStringFromTime(float time, bool showPlusSign);

    void Awake() override;
    void Start() override;

    void RestartButtonPressed();
    void ContinueButtonPressed();
    void GoToRateOnTheAppStoreMenu();
    void ReplayThumbnailButtonPressed() {}
    // Watches the level's best run, then comes back here; offered only for a run that replays.
    void WatchButtonPressed();
    bool WatchOffered() const { return _watchOffer.CanWatch(); }

    // True once the buttons are on screen and until one of them is pressed.
    bool ButtonsReady() const { return _buttonsReady && !_leaving; }
    bool NewBest() const { return _newBest; }
    bool Finished() const { return _finished; }

    Event<> LevelCompleteControllerWillShowReplayThumbnailIfAvailableEvent;

    // Authored references.
    std::vector<Subscription> _buttonSubscriptions;  // clicks of the screen's buttons
    Handle<Animator> _animator;
    Handle<ReplayThumbnailImage> _replayThumbnailImage;
    Handle<Text> _timeText, _differenceText, _levelNameText, _levelNumText;
    Handle<Text> _splitsText;
    std::array<Handle<LevelCompleteCircle>, 3> _levelCompleteCircles;
    Handle<GameObject> _fireworksPS;
    Handle<Medal> _medal;
    Handle<Text> _yourBestTimeText;
    Handle<Medal> _yourBestTimeMedal;
    Handle<GameObject> _nextMedalGO;
    // The best-time group, moved to the middle when it stands alone.
    Handle<GameObject> _yourBestTimeGO;
    Handle<Text> _nextMedalTimeText;
    Handle<Medal> _nextMedalMedal;
    Handle<LevelCompleteLeaderboard> _levelCompleteLeaderboard;
    Handle<SingleLongSoundPlayer> _fireworksSoundPlayer, _finishedJingleSoundPlayer;
    Handle<Button> _continueButton;
    Handle<GameObject> _watchButtonGO;
    BestRunOffer::LevelHash _levelContentHash;
    // The string-table key prefix the level's identifier follows to name the level.
    std::string _levelNamePrefix;

    // Authored tuning, seconds of game time.
    float _tutorialRevealDelay = 1.1f;
    float _objectivesRevealDelay = 1.1f;
    float _mainRevealDelay = 0.5f;
    float _objectivesRevealInterval = 0.5f;
    float _objectiveUnlockInterval = 1.0f;
    float _leaderboardLoadDelay = 2.0f;

private:
    Routine ShowLevelFinished();
    Routine ShowTutorialFinished();
    void SetLevelTexts();
    void ShowButtons();
    void StopSounds();
    void StartFireworks();

    Handle<MenuSoundManager> _menuSoundManager;
    LevelStaticData _levelStaticData;
    LevelDynamicData _currentRecord;
    bool _buttonsReady = false;
    bool _leaving = false;
    bool _newBest = false;
    bool _finished = false;
    bool _tutorial = false;
    BestRunOffer _watchOffer;
};

}  // namespace zorbin
