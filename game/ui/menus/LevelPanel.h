#pragma once

#include <functional>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/MedalTypeEnum.h"

namespace zorbin {

class Animator;
class CanvasGroup;
class GameObject;
class LevelPanelFinished;
class LevelPanelLeaderboard;
class LevelPanelLocked;
class LevelPanelUnfinished;
class MenuSoundManager;
class Prefab;
class Text;

// One level's panel on the level selection strip: name, number and a state part (locked,
// unfinished, finished, finished tutorial), optionally a leaderboard excerpt. It shrinks, drops
// and fades towards the sides of the screen, leaves the drawn hierarchy far outside it, and
// plays the transitions with which the level selection presents progress; each transition ends
// by calling its completion.
class LevelPanel final : public Component {
public:
    enum class LevelStateEnum { Locked = 0, Unfinished = 1, Finished = 2 };

    static constexpr const char* kUnlockTrigger = "Unlock";
    static constexpr const char* kFinishLevelTrigger = "FinishLevel";
    static constexpr const char* kFinishTutorialTrigger = "FinishTutorial";
    // Viewport distance beyond the screen's edges at which a panel is detached.
    static constexpr float kOutOfBoundsMargin = 0.2f;
    // Distance from the window's edge, in panel widths, over which a panel fades out.
    static constexpr float kEdgeFadeFraction = 0.1f;

    explicit LevelPanel(float cornerScale = 0.8f, float cornerOffset = 80.0f);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SetInitialState(const std::string& levelName, int worldNum, int levelNum, bool isTutorial,
                         LevelStateEnum levelState, float progress, float time, bool objective0, bool objective1,
                         bool objective2, MedalTypeEnum medalType, int zorbinsToUnlock);

    void AnimateProgressChange(float progress, std::function<void()> completion);
    void AnimateTimeChange(float time, std::function<void()> completion);
    void AnimateUnlock(float progress, std::function<void()> completion);
    void AnimateFinishLevel(float time, bool objective0, bool objective1, bool objective2, MedalTypeEnum medalType,
                            std::function<void()> completion);
    void AnimateFinishTutorial(std::function<void()> completion);
    void PopObjective0(std::function<void()> completion);
    void PopObjective1(std::function<void()> completion);
    void PopObjective2(std::function<void()> completion);
    void TransitionDidFinish();

    void LoadLeaderboardData(const std::string& leaderboardID, bool onlyFromCache);
    void MainButtonPressed();
    void ForceRefreshPositionBasedVisuals();

    LevelStateEnum LevelState() const { return _levelState; }
    bool OutOfBounds() const { return _outOfBounds; }
    // The centrality last applied: 1 at the screen's centre, 0 half a screen away or more.
    float AppliedCentrality() const { return _prevT; }
    LevelPanelLocked* Locked() const { return _levelPanelLocked.Get(); }
    LevelPanelUnfinished* Unfinished() const { return _levelPanelUnfinished.Get(); }
    LevelPanelFinished* Finished() const { return _levelPanelFinished.Get(); }
    GameObject* FinishedTutorial() const { return _levelPanelFinishedTutorial.Get(); }
    LevelPanelLeaderboard* Leaderboard() const { return _levelPanelLeaderboard.Get(); }

    Event<> MainButtonPressedEvent;
    Event<const std::string&> LeaderboardButtonPressedEvent;
    // From the finished part: practice from the checkpoint of this split, or watch the best run.
    Event<int> PracticeChosenEvent;
    Event<> WatchButtonPressedEvent;

    // Authored references.
    std::vector<Subscription> _buttonSubscriptions;  // clicks of its own buttons
    Handle<Animator> _levelStateAnimator;
    Handle<Text> _levelNameText;
    Handle<Text> _levelNumberText;
    Handle<GameObject> _tutorialIndicatorGO;
    const Prefab* _finishedLevelPrefab = nullptr;
    const Prefab* _finishedTutorialPrefab = nullptr;
    const Prefab* _lockedPrefab = nullptr;
    const Prefab* _unfinishedPrefab = nullptr;
    const Prefab* _leaderboardPrefab = nullptr;
    Handle<CanvasGroup> _backgroundCanvasGroup;

private:
    Handle<CanvasGroup> _canvasGroup;  // the whole panel's, when it has one
    GameObject* AddPart(const Prefab* prefab);
    void AddLocked();
    void AddUnfinished();
    void AddFinishedLevel();
    void AddFinishedTutorial();
    void StartTransition(std::function<void()> completion);
    void StartStateAnimation(const char* trigger);
    float ViewportX() const;
    void ApplyCentrality(float t);
    Routine ProgressRoutine(float progress);
    Routine TimeRoutine(float time);

    float _cornerScale;
    float _cornerOffset;
    LevelStateEnum _levelState = LevelStateEnum::Locked;
    glm::vec3 _startLocalPos{0.0f};
    bool _outOfBounds = false;
    float _prevT = std::numeric_limits<float>::lowest();
    Handle<GameObject> _originalParent;  // the strip, while the panel is detached
    Handle<LevelPanelLocked> _levelPanelLocked;
    Handle<LevelPanelUnfinished> _levelPanelUnfinished;
    Handle<LevelPanelFinished> _levelPanelFinished;
    Handle<GameObject> _levelPanelFinishedTutorial;
    Handle<LevelPanelLeaderboard> _levelPanelLeaderboard;
    Handle<MenuSoundManager> _menuSoundManager;
    std::function<void()> _completion;
    std::string _leaderboardButtonID;
    Subscription _leaderboardSubscription;
    Subscription _practiceSubscription;
    Subscription _watchSubscription;
};

}  // namespace zorbin
