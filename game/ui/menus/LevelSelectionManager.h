#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "game/gameplay/BestRunOffer.h"
#include "game/ui/menus/LevelPanel.h"

namespace zorbin {

class Animator;
class GameDataManager;
class GameObject;
class PlayerDynamicData;
class Prefab;
class RectTransform;
class ScrollController;
class ScrollPagination;
class SimpleAlertController;
class Text;
class ZorbinCountController;

// The level selection: one panel per level of a world on a paged strip. It opens on the
// records as last shown, presents the first level whose progress changed since then one step
// at a time (writing each shown step back as the presented record), plays the unlocks the new
// totals cause, and only then takes input. Arrow keys, the pad and the wheel page, Submit
// starts the level in focus, Cancel goes back to the world selection. Runs on real time.
class LevelSelectionManager final : public Component, public IMoveHandler, public ISubmitHandler, public ICancelHandler {
public:
    static constexpr const char* kFadeFromBlackTrigger = "FadeFromBlack";
    static constexpr const char* kMoveUpTrigger = "MoveUp";
    static constexpr const char* kFadeOutTrigger = "FadeOut";
    static constexpr const char* kMoveDownTrigger = "MoveDown";
    static constexpr float kIntroDuration = 0.3f;
    static constexpr float kUnlockScrollDuration = 0.4f;
    static constexpr float kTransitionDuration = 0.4f;
    // A page must stay this long (real time) before its excerpt is loaded from the service.
    static constexpr float kLeaderboardLoadDelay = 0.7f;

    explicit LevelSelectionManager(float panelWidth = 400.0f, float panelContentWidth = 460.0f);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The cost a locked panel shows (0: the padlock), given the zorbins owned.
    static int ShownZorbinsToUnlock(int cost, int owned);
    LevelPanel::LevelStateEnum LevelStateForData(bool presented, PlayerDynamicData& player, int worldNum,
                                                 int levelNum) const;

    // For the game service's sign-in event: the page in focus loads its excerpt afresh.
    void HandleLocalPlayerDidAuthenticate();
    void LevelButtonPressed(int levelNum);
    void BackButtonPressed();
    void LeftButtonPressed();
    void RightButtonPressed();
    void GameCenterButtonPressed();
    // A finished level's best run: practice from the checkpoint of a split, or watching it.
    void PracticeChosen(int levelNum, int split);
    void WatchButtonPressed(int levelNum);
    void OnMove(AxisEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnCancel(BaseEventData& e) override;

    bool InputEnabled() const;
    int WorldNum() const { return _worldNum; }
    int NumberOfLevels() const { return _numberOfLevels; }
    int CurrentPage() const;
    LevelPanel* Panel(int levelNum) const;

    // Authored references.
    Handle<RectTransform> _container;
    const Prefab* _levelPanelPrefab = nullptr;
    Handle<Animator> _animator;
    Handle<GameObject> _eventSystem;
    Handle<ScrollController> _scrollController;
    Handle<ScrollPagination> _scrollPagination;
    Handle<ZorbinCountController> _zorbinCountController;
    Handle<SimpleAlertController> _zorbinsCountAlert;
    Handle<SimpleAlertController> _needZorbinsToUnlockAlert;
    Handle<SimpleAlertController> _simpleUnlockAlert;
    // The world's numeral and name, and "page / pages".
    Handle<Text> _worldText;
    Handle<Text> _worldNameText;
    Handle<Text> _pageText;
    std::vector<Subscription> _buttonSubscriptions;  // clicks of the screen's buttons
    // Reads a level's content, so a run of other content is never offered for watching.
    BestRunOffer::LevelHash _levelContentHash;

private:
    using Completion = std::function<void()>;

    Routine StartRoutine();
    void SetInputEnabled(bool enabled);
    void CreatePanels(int n);
    void SetUpPanels();
    void JumpToPage(int page);
    void ShowContentUpdateAnimation(Completion completion);
    void ShowAndUpdateLevelDataChange(int levelNum, Completion completion);
    void ShowUnlock(int start, Completion completion);
    void PresentationDidFinish(bool wasFinished);
    void RefreshGameCenterDataOnPanel(int page, bool onlyFromCache);
    void RefreshGameCenterDataOnAllPanels(bool onlyFromCache);
    void HandleCurrentPageDidChange(int page);
    Routine LoadLeaderboardDataForPanelIfPageDoNotChangeForAWhile(int pageNum);
    void StartMainGameScene(int levelNum);
    void RefreshRunActions(int levelNum);
    BestRunOffer OfferFor(int levelNum) const;
    LevelPanelFinished* FinishedPartInFocus() const;
    void GoToLevelSelectionMenu();
    void ShowAlert(SimpleAlertController* alert);
    SimpleAlertController* OpenAlert() const;
    // Submit and Cancel dismiss an open alert first.
    bool HideOpenAlert();

    float _panelWidth;
    float _panelContentWidth;
    GameDataManager* _gameDataManager = nullptr;
    std::vector<Handle<LevelPanel>> _levelPanels;
    int _worldNum = 0;
    int _numberOfLevels = 0;
    bool _presenting = true;
    bool _leaving = false;
    Subscription _pageSubscription;
    Subscription _zorbinCountSubscription;
    std::vector<Subscription> _panelSubscriptions;  // per panel, in level order
    std::vector<Subscription> _runActionSubscriptions;  // two per panel
};

}  // namespace zorbin
