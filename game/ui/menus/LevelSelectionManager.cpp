/*
 * Runs the level selection screen of one world: it lays out a row of paged panels, plays what
 * changed since the player last looked, then takes input until another scene is loaded.
 * StartRoutine sets up the world, the panels and the page with input off, plays the intro and
 * hands over to a chain of animations; PresentationDidFinish ends that chain and turns input on.
 * Two records per level drive this: the actual one, and the presented one that trails it until its
 * change has been shown. Input handlers pass through InputEnabled, which is false while presenting
 * or leaving.
 */
#include "game/localization/LocalizationManager.h"
#include "game/ui/menus/LevelSelectionManager.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/MenuSoundManager.h"
#include "game/audio/MusicManager.h"
#include "game/core/Check.h"
#include "game/core/GameScenesManager.h"
#include "game/core/MainGameSceneLoader.h"
#include "game/data/GameDataManager.h"
#include "game/gameplay/PlayModeSetup.h"
#include "game/services/GooglePlayManager.h"
#include "game/ui/hud/ZorbinCountController.h"
#include "game/ui/menus/IntToRoman.h"
#include "game/ui/menus/LevelPanelFinished.h"
#include "game/ui/menus/LevelSelectionSetup.h"
#include "game/ui/menus/LevelSelectionTexts.h"
#include "game/ui/menus/ScrollController.h"
#include "game/ui/menus/ScrollPagination.h"
#include "game/ui/menus/SimpleAlertController.h"

namespace zorbin {

namespace {
using State = LevelPanel::LevelStateEnum;
using Objective = LevelDynamicData::ObjectiveEnum;
constexpr const char* kLeaderboardRoutine = "LoadLeaderboardDataForPanelIfPageDoNotChangeForAWhile";
}  // namespace

// A level locked only by the unfinished levels before it, its cost already owned, says so with
// the padlock and the simple alert rather than asking for zorbins the player has.
int LevelSelectionManager::ShownZorbinsToUnlock(int cost, int owned) { return owned < cost ? cost : 0; }

// panelWidth is the distance from one page to the next, panelContentWidth the width a panel itself
// takes; the two may differ, so neighbouring panels can overlap or leave a gap.
LevelSelectionManager::LevelSelectionManager(float panelWidth, float panelContentWidth)
    : _panelWidth(panelWidth), _panelContentWidth(panelContentWidth) {}

void LevelSelectionManager::Awake() {
    Time::SetTargetFrameRate(60);
    Check::Null(_container);
    Check::Null(_levelPanelPrefab);
    Check::Null(_animator);
    Check::Null(_eventSystem);
    Check::Null(_scrollController);
    Check::Null(_scrollPagination);
    Check::Null(_zorbinCountController);
    // May be null; the methods below test it and then fall back to no levels, a cost of 0 or an
    // early return.
    _gameDataManager = GameDataManager::Instance();
}

// The handlers capture this, so their subscriptions are released before the object goes.
void LevelSelectionManager::OnDestroy() {
    _panelSubscriptions.clear();
    _runActionSubscriptions.clear();
    _pageSubscription.Reset();
    _zorbinCountSubscription.Reset();
}

void LevelSelectionManager::Start() { StartCoroutine(StartRoutine()); }

// Works out a level's state from either the presented or the actual records; both the finished
// count and the zorbin count come from the same side, so the two views are never mixed. A finished
// record wins at once, whatever the counts say.
LevelPanel::LevelStateEnum LevelSelectionManager::LevelStateForData(bool presented, PlayerDynamicData& player,
                                                                    int worldNum, int levelNum) const {
    WorldDynamicData& world = player.WorldData(worldNum);
    const LevelDynamicData record = presented ? world.PresentedLevelData(levelNum) : world.LevelData(levelNum);
    if (record.IsFinished()) return State::Finished;
    const int finished = presented ? world.NumberOfPresentedFinishedLevels() : world.NumberOfFinishedLevels();
    const int zorbins = presented ? player.NumberOfPresentedCompletedObjectives() : player.NumberOfCompletedObjectives();
    const int cost = _gameDataManager ? _gameDataManager->LevelStaticData(worldNum, levelNum).ZorbinsToUnlock() : 0;
    // Level numbers start at 0, so levelNum is also the number of levels that come before it.
    // Level 2 with a cost of 5 opens once two levels of this world are finished and five
    // objectives are completed; with two and four it stays locked, and level 0 needs only its
    // cost.
    return finished >= levelNum && zorbins >= cost ? State::Unfinished : State::Locked;
}

Routine LevelSelectionManager::StartRoutine() {
    // Input stays off through the intro and the presentation; PresentationDidFinish turns it on
    // again.
    SetInputEnabled(false);
    // Leaving a paused level must not leave this screen frozen.
    Time::SetTimeScale(1.0f);
    GameDataManager* data = _gameDataManager;
    const int worlds = data ? data->NumberOfWorlds() : 0;
    _worldNum = LevelSelectionSetup::WorldNum();
    // The requested world comes from outside this screen and is clamped before it is used as an
    // index: with 3 worlds, a request for 7 shows world 2 and a request for -1 shows world 0.
    if (worlds > 0 && (_worldNum < 0 || _worldNum >= worlds)) {
        const int clamped = std::clamp(_worldNum, 0, worlds - 1);
        Log::Warning("LevelSelectionManager: there is no world " + std::to_string(_worldNum) + "; showing world " +
                     std::to_string(clamped));
        _worldNum = clamped;
    }
    // Without game data there are no levels, so the loops over levels below do nothing and the
    // routine still reaches its end.
    _numberOfLevels = worlds > 0 ? data->WorldStaticData(_worldNum).NumberOfLevels() : 0;
    // The index is zero-based and the numeral is not: world 0 is shown as I.
    if (Text* t = _worldText.Get()) t->SetText(LocalizationManager::LocalizedString(LevelSelectionTexts::kWorld) + " " + IntToRoman::Roman(_worldNum + 1));
    if (Text* t = _worldNameText.Get(); t && worlds > 0)
        t->SetText(LocalizationManager::LocalizedString(LevelSelectionTexts::kWorldName, std::to_string(_worldNum)));

    // The view's width comes from the canvas layout.
    Canvas::ForceUpdateCanvases();
    // Must follow the forced layout, since the container's width and the panel offsets are
    // computed from it.
    const float viewWidth = _scrollController ? _scrollController->Width() : 0.0f;
    // Leaves half of the view's spare width at either end, so the first and last panels can stand
    // in the centre. With panels of 400, 5 levels and a view of 1000 the container is 2600 wide;
    // the scroll range is then 1600, which is four steps of 400.
    if (RectTransform* c = _container.Get())
        c->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                     _panelWidth * static_cast<float>(_numberOfLevels) + viewWidth - _panelWidth);
    // A world with no levels still gets one page, so the pagination is never set up with zero.
    if (ScrollPagination* p = _scrollPagination.Get()) p->Setup(std::max(_numberOfLevels, 1), _panelWidth);
    CreatePanels(_numberOfLevels);
    SetUpPanels();
    if (ScrollPagination* p = _scrollPagination.Get())
        _pageSubscription = p->CurrentPageDidChangeEvent.Add(*this, [this](int page) { HandleCurrentPageDidChange(page); });
    // The counter starts from the presented total, so the objectives played later can visibly
    // raise it.
    if (ZorbinCountController* z = _zorbinCountController.Get()) {
        if (data) z->SetCount(data->GameDynamicData().CurrentPlayerData().NumberOfPresentedCompletedObjectives());
        _zorbinCountSubscription = z->ButtonPressedEvent.Add(*this, [this] { ShowAlert(_zorbinsCountAlert.Get()); });
    }
    int levelNum = LevelSelectionSetup::LevelNum();
    // Clamped like the world number, but skipped when there are no levels, as the upper bound
    // would then be -1.
    if (_numberOfLevels > 0 && (levelNum < 0 || levelNum >= _numberOfLevels)) {
        const int clamped = std::clamp(levelNum, 0, _numberOfLevels - 1);
        Log::Warning("LevelSelectionManager: world " + std::to_string(_worldNum) + " has no level " +
                     std::to_string(levelNum) + "; showing level " + std::to_string(clamped));
        levelNum = clamped;
    }
    // The container was resized and filled above; laying it out again first lets the jump work on
    // the new sizes.
    Canvas::ForceUpdateCanvases();
    JumpToPage(levelNum);

    Animator* animator = _animator.Get();
    switch (LevelSelectionSetup::IntroAnimation()) {
        case LevelSelectionSetup::IntroAnimationType::FadeFromBlack:
            if (animator) {
                animator->SetTrigger(kFadeFromBlackTrigger);
                // Steps the animator by hand, so the trigger takes effect now instead of at its
                // next regular update.
                animator->Update(0.01f);
            }
            // Counts real seconds, so the wait does not depend on the time scale.
            co_await WaitForSecondsRealtime(kIntroDuration);
            break;
        case LevelSelectionSetup::IntroAnimationType::MoveUp:
            if (animator) {
                animator->SetTrigger(kMoveUpTrigger);
                animator->Update(0.01f);
            }
            if (MenuSoundManager* m = MenuSoundManager::Instance()) m->PlayMenuMoveTransition();
            co_await WaitForSecondsRealtime(kIntroDuration);
            break;
        case LevelSelectionSetup::IntroAnimationType::None: break;
    }

    const int lastLevel = _numberOfLevels - 1;
    // Read before the presentation starts, because the presentation overwrites the presented
    // record; afterwards a first finish could no longer be told from an old one.
    const bool wasFinished =
        data && lastLevel >= 0 && data->PresentedLevelDynamicDataForCurrentPlayer(_worldNum, lastLevel).IsFinished();
    ShowContentUpdateAnimation([this, wasFinished] { PresentationDidFinish(wasFinished); });
    if (GooglePlayManager* g = GooglePlayManager::Instance()) g->EnsureAuthentication();
}

// Last link of the presentation chain, also reached directly when nothing had changed. wasFinished
// tells whether the world's last level was already presented as finished when the screen opened.
void LevelSelectionManager::PresentationDidFinish(bool wasFinished) {
    // A level finished in the presentation has its finished part only now.
    for (int n = 0; n < static_cast<int>(_levelPanels.size()); ++n) RefreshRunActions(n);
    // Cleared before input is enabled, since InputEnabled tests this flag as well as the event
    // system.
    _presenting = false;
    SetInputEnabled(true);
    // Fills the finished panels from the cache alone; the next line then requests the page in
    // focus from the service.
    RefreshGameCenterDataOnAllPanels(true);
    HandleCurrentPageDidChange(CurrentPage());
    GameDataManager* data = _gameDataManager;
    const int lastLevel = _numberOfLevels - 1;
    // The world's last level finished for the first time: the world selection shows the next world open.
    if (data && lastLevel >= 0 && _worldNum < data->NumberOfWorlds() - 1 && !wasFinished &&
        data->LevelDynamicDataForCurrentPlayer(_worldNum, lastLevel).IsFinished())
        GoToLevelSelectionMenu();
}

// Makes one panel per level and places it by its offsets in the container. The index in
// _levelPanels is the level number, which Panel and the subscriptions rely on.
void LevelSelectionManager::CreatePanels(int n) {
    RectTransform* container = _container.Get();
    if (!_levelPanelPrefab || !container) return;
    const float w = _scrollController ? _scrollController->Width() : 0.0f;
    const float p = _panelWidth;
    const float c = _panelContentWidth;
    _levelPanels.clear();
    _levelPanels.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        GameObject* go = Instantiate(*_levelPanelPrefab, &container->GetTransform());
        LevelPanel* panel = go ? go->GetComponent<LevelPanel>() : nullptr;
        // Stored even when null, so that later panels keep their level number as index.
        _levelPanels.emplace_back(panel);
        if (!go) continue;
        RectTransform& r = RectTransform::Of(*go);
        const float fi = static_cast<float>(i);
        // Centres a content box of width c on a slot of width p. With w = 1000, p = 400 and c =
        // 500, panel 0 spans 250 to 750, centred in the view, and panel 1 spans 650 to 1150: the
        // centres are 400 apart and the boxes overlap by 100.
        const float left = (w - p) / 2.0f + p * fi - (c - p) / 2.0f;
        const float right = (c - p) / 2.0f + (w - p) / 2.0f + p * (fi + 1.0f);
        // Both anchors sit on the container's left edge, so the x offsets are plain distances from
        // it, while the height stretches with the container.
        r.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        r.SetOffsetMin({left, 0.0f});
        r.SetOffsetMax({right, 0.0f});
    }
}

// Gives each panel its opening look and connects its events. Must run after CreatePanels and
// before the presentation, which animates away from the state set here.
void LevelSelectionManager::SetUpPanels() {
    GameDataManager* data = _gameDataManager;
    if (!data) return;
    PlayerDynamicData& player = data->GameDynamicData().CurrentPlayerData();
    for (int n = 0; n < static_cast<int>(_levelPanels.size()); ++n) {
        LevelPanel* panel = _levelPanels[static_cast<std::size_t>(n)].Get();
        if (!panel) {
            // An empty entry keeps this list in step with the panel indices.
            _panelSubscriptions.emplace_back();
            continue;
        }
        const LevelDynamicData actual = data->LevelDynamicDataForCurrentPlayer(_worldNum, n);
        const LevelDynamicData presented = data->PresentedLevelDynamicDataForCurrentPlayer(_worldNum, n);
        const LevelStaticData& level = data->LevelStaticData(_worldNum, n);
        // State, progress, objectives and the owned zorbins come from the presented side, so the
        // panel opens as the player last saw it. The time and the medal come from the actual
        // record.
        panel->SetInitialState(LocalizationManager::LocalizedString(LevelSelectionTexts::kLevelName, level.LevelID()), _worldNum, n,
                               level.IsTutorial(), LevelStateForData(true, player, _worldNum, n), presented.Progress(),
                               actual.Time(), presented.Objective(Objective::Coins),
                               presented.Objective(Objective::Crystals), presented.Objective(Objective::NoColorSwitch),
                               level.MedalTypeForTime(actual.Time()),
                               ShownZorbinsToUnlock(level.ZorbinsToUnlock(), player.NumberOfPresentedCompletedObjectives()));
        // A panel's leaderboard button would open the game service's leaderboard view; this
        // build has none, so nothing listens to it.
        _panelSubscriptions.push_back(panel->MainButtonPressedEvent.Add(*this, [this, n] { LevelButtonPressed(n); }));
        _runActionSubscriptions.push_back(panel->PracticeChosenEvent.Add(*this, [this, n](int split) { PracticeChosen(n, split); }));
        _runActionSubscriptions.push_back(panel->WatchButtonPressedEvent.Add(*this, [this, n] { WatchButtonPressed(n); }));
        RefreshRunActions(n);
    }
}

// The best run that can be practised or watched on a level. The empty offer returned for a
// tutorial, for a number out of range or without game data holds no run, so callers can test it
// like any other.
BestRunOffer LevelSelectionManager::OfferFor(int levelNum) const {
    if (!_gameDataManager || levelNum < 0 || levelNum >= _numberOfLevels) return {};
    const LevelStaticData& level = _gameDataManager->LevelStaticData(_worldNum, levelNum);
    if (level.IsTutorial()) return {};
    return BestRunOffer::For(level.AndroidLeaderboardID(), level.SceneName(), _levelContentHash);
}

void LevelSelectionManager::RefreshRunActions(int levelNum) {
    const LevelPanel* panel = Panel(levelNum);
    LevelPanelFinished* finished = panel ? panel->Finished() : nullptr;
    // A panel may have no finished part yet; PresentationDidFinish calls this again for the levels
    // that gained one.
    if (!finished) return;
    const BestRunOffer offer = OfferFor(levelNum);
    finished->SetRunActions(offer.run.has_value(), offer.checkpoints, offer.watchReasonKey);
}

LevelPanelFinished* LevelSelectionManager::FinishedPartInFocus() const {
    const LevelPanel* panel = Panel(CurrentPage());
    return panel ? panel->Finished() : nullptr;
}

// Starts the level in practice from a chosen split of the best run. The offer is built afresh, so
// the split is checked against the run as it stands now: with 3 checkpoints, 0 to 2 are accepted.
void LevelSelectionManager::PracticeChosen(int levelNum, int split) {
    if (!InputEnabled()) return;
    const BestRunOffer offer = OfferFor(levelNum);
    if (!offer.run || split < 0 || split >= offer.checkpoints) return;
    StartMainGameScene(levelNum);
    // After the level is set up, which makes an attempt ranked again.
    PlayModeSetup::SetupPractice(*offer.run, split);
}

void LevelSelectionManager::WatchButtonPressed(int levelNum) {
    if (!InputEnabled()) return;
    const BestRunOffer offer = OfferFor(levelNum);
    // Must come before StartMainGameScene, which already fades the music and shuts off input.
    if (!offer.CanWatch()) return;
    // Same order as for practice: the level first, then the mode on top of it.
    StartMainGameScene(levelNum);
    PlayModeSetup::SetupWatch(*offer.run, PlayModeSetup::ReturnToEnum::LevelSelection);
}

// Returns null for a number out of range as well as for a panel that is gone, so the -1 from
// CurrentPage can be passed in unchecked.
LevelPanel* LevelSelectionManager::Panel(int levelNum) const {
    if (levelNum < 0 || levelNum >= static_cast<int>(_levelPanels.size())) return nullptr;
    return _levelPanels[static_cast<std::size_t>(levelNum)].Get();
}

int LevelSelectionManager::CurrentPage() const {
    const ScrollPagination* p = _scrollPagination.Get();
    return p ? p->CurrentPage() : -1;
}

// Moves at once, without scrolling; ShowUnlock uses the animated way.
void LevelSelectionManager::JumpToPage(int page) {
    if (ScrollController* s = _scrollController.Get())
        s->SetNormalizedPosition({s->NormalizedHorizontalPosForPage(page, _panelWidth), 0.0f});
}

// Finds the first level whose actual record differs from the presented one, brings it into view
// and plays its change, then the unlocks from that level on. With no difference the completion
// runs immediately, within this call.
void LevelSelectionManager::ShowContentUpdateAnimation(Completion completion) {
    GameDataManager* data = _gameDataManager;
    int changed = -1;
    for (int n = 0; data && n < _numberOfLevels && changed < 0; ++n)
        if (!data->LevelDynamicDataForCurrentPlayer(_worldNum, n).Equals(data->PresentedLevelDynamicDataForCurrentPlayer(_worldNum, n)))
            changed = n;
    if (changed < 0) {
        completion();
        return;
    }
    JumpToPage(changed);
    ShowAndUpdateLevelDataChange(changed, [this, changed, completion] { ShowUnlock(changed, completion); });
}

// Plays one difference between the presented and the actual record, then calls itself through
// again until none is left to animate. Say the presented level is at 0.4 and the actual one is
// finished with coins and crystals: the first pass fills the circle and plays the finish, the
// second pops coins, the third crystals, and the fourth stores the actual record and completes.
void LevelSelectionManager::ShowAndUpdateLevelDataChange(int n, Completion completion) {
    GameDataManager* data = _gameDataManager;
    LevelPanel* panel = Panel(n);
    if (!data || !panel) {
        completion();
        return;
    }
    PlayerDynamicData& player = data->GameDynamicData().CurrentPlayerData();
    // p and a are copies taken before anything is stored, so p keeps the old values for the
    // animations even after present has run.
    const LevelDynamicData p = data->PresentedLevelDynamicDataForCurrentPlayer(_worldNum, n);
    const LevelDynamicData a = data->LevelDynamicDataForCurrentPlayer(_worldNum, n);
    const State pState = LevelStateForData(true, player, _worldNum, n);
    const State aState = LevelStateForData(false, player, _worldNum, n);
    // Captures by value because the animations call it after this method has returned; present
    // captures by reference and is used only within this call.
    auto again = [this, n, completion] { ShowAndUpdateLevelDataChange(n, completion); };
    auto present = [&](const LevelDynamicData& record) { data->SetPresentedLevelDynamicDataForCurrentPlayer(_worldNum, n, record); };

    if (pState == State::Unfinished && aState == State::Unfinished && a.Progress() != p.Progress()) {
        // Stored before the animation starts: the next pass must find equal progress here, or it
        // would play the same step again.
        present(LevelDynamicData::LevelDynamicDataWithProgressAndFinished(p, a.Progress(), a.IsFinished()));
        panel->AnimateProgressChange(a.Progress(), again);
        return;
    }
    if (pState == State::Unfinished && aState == State::Finished) {
        present(LevelDynamicData::LevelDynamicDataWithProgressAndFinished(p, a.Progress(), a.IsFinished()));
        const LevelStaticData& level = data->LevelStaticData(_worldNum, n);
        // The panel is looked up again when the circle is full, as it may have gone in the
        // meantime; the chain then stops there.
        const Handle<LevelPanel> target(panel);
        // The circle runs to full first and the finish follows from its callback. The finish gets
        // the objectives from p, so the ones newly earned stay unlit until their own pass pops
        // them.
        panel->AnimateProgressChange(1.0f, [target, p, a, again, tutorial = level.IsTutorial(),
                                            medal = level.MedalTypeForTime(a.Time())] {
            LevelPanel* l = target.Get();
            if (!l) return;
            if (tutorial)
                l->AnimateFinishTutorial(again);
            else
                l->AnimateFinishLevel(a.Time(), p.Objective(Objective::Coins), p.Objective(Objective::Crystals),
                                      p.Objective(Objective::NoColorSwitch), medal, again);
        });
        return;
    }
    if (pState == State::Finished && aState == State::Finished) {
        static constexpr Objective kOrder[3] = {Objective::Coins, Objective::Crystals, Objective::NoColorSwitch};
        for (int k = 0; k < 3; ++k) {
            // Skips objectives already presented and those not earned; the first one left is
            // played and the method returns, which gives one pop per pass.
            if (p.Objective(kOrder[k]) || !a.Objective(kOrder[k])) continue;
            if (k == 0) present(LevelDynamicData::LevelDynamicDataWithCoinsObjective(p, true));
            if (k == 1) present(LevelDynamicData::LevelDynamicDataWithCrystalsObjective(p, true));
            if (k == 2) present(LevelDynamicData::LevelDynamicDataWithNoColorSwitchObjective(p, true));
            if (ZorbinCountController* z = _zorbinCountController.Get()) {
                // The presented record was updated just above, so this total already includes the
                // objective about to pop.
                z->SetCount(player.NumberOfPresentedCompletedObjectives());
                z->ShowCountChange();
            }
            if (k == 0) panel->PopObjective0(again);
            if (k == 1) panel->PopObjective1(again);
            if (k == 2) panel->PopObjective2(again);
            return;
        }
    }
    // Reached when no animated case is left, for example from a locked level or when only the time
    // differs. Copying the whole record makes the two equal, so the level is not picked again when
    // the screen next opens.
    present(a);
    completion();
}

// Opens, one after another, the panels from start on that still look locked although the actual
// records make them playable. Each unlock animation continues the search at the next level, and
// the completion runs once the search finds nothing more.
void LevelSelectionManager::ShowUnlock(int start, Completion completion) {
    GameDataManager* data = _gameDataManager;
    if (data) {
        PlayerDynamicData& player = data->GameDynamicData().CurrentPlayerData();
        for (int n = std::max(start, 0); n < _numberOfLevels; ++n) {
            LevelPanel* panel = Panel(n);
            // Compares what the panel shows with the actual state, so a panel that was just
            // unlocked, or one that stays locked, is passed over.
            if (!panel || panel->LevelState() != State::Locked ||
                LevelStateForData(false, player, _worldNum, n) != State::Unfinished)
                continue;
            const float progress = data->LevelDynamicDataForCurrentPlayer(_worldNum, n).Progress();
            const Handle<LevelPanel> target(panel);
            auto unlock = [this, n, progress, target, completion] {
                LevelPanel* l = target.Get();
                if (!l) return;
                l->AnimateUnlock(progress, [this, n, completion] { ShowUnlock(n + 1, completion); });
            };
            // The unlock waits for the scroll to arrive, so the player sees it; without a scroll
            // controller it plays straight away.
            if (ScrollController* s = _scrollController.Get())
                s->ScrollToNormalizedPosition({s->NormalizedHorizontalPosForPage(n, _panelWidth), 0.0f},
                                              kUnlockScrollDuration, unlock);
            else
                unlock();
            // Leaves here because the callback carries on; going on with the loop would start
            // several scrolls at once.
            return;
        }
    }
    completion();
}

// Only a finished level that is no tutorial loads its leaderboard. It goes by the actual record,
// which is why callers hold this back until the presentation is over.
void LevelSelectionManager::RefreshGameCenterDataOnPanel(int page, bool onlyFromCache) {
    GameDataManager* data = _gameDataManager;
    LevelPanel* panel = Panel(page);
    if (!data || !panel) return;
    const LevelStaticData& level = data->LevelStaticData(_worldNum, page);
    if (data->LevelDynamicDataForCurrentPlayer(_worldNum, page).IsFinished() && !level.IsTutorial())
        panel->LoadLeaderboardData(level.AndroidLeaderboardID(), onlyFromCache);
}

void LevelSelectionManager::RefreshGameCenterDataOnAllPanels(bool onlyFromCache) {
    for (int n = 0; n < _numberOfLevels; ++n) RefreshGameCenterDataOnPanel(n, onlyFromCache);
}

// The label counts from 1, so page 2 of 10 levels reads 3 / 10. The leaderboard request is delayed
// and compares its page with the current one when the wait is over.
void LevelSelectionManager::HandleCurrentPageDidChange(int page) {
    if (Text* t = _pageText.Get()) t->SetText(std::to_string(page + 1) + " / " + std::to_string(_numberOfLevels));
    StartCoroutine(kLeaderboardRoutine, LoadLeaderboardDataForPanelIfPageDoNotChangeForAWhile(page));
}

// A page merely passed while scrolling loads nothing from the service.
// While the presentation runs, the panels show the records as last seen: an excerpt would
// appear on a level that does not look finished yet. The page in focus loads once it ends.
Routine LevelSelectionManager::LoadLeaderboardDataForPanelIfPageDoNotChangeForAWhile(int pageNum) {
    co_await WaitForSecondsRealtime(kLeaderboardLoadDelay);
    if (CurrentPage() == pageNum && !_presenting) RefreshGameCenterDataOnPanel(pageNum, false);
}

// Treats signing in as a page change, so the page in focus asks the service again.
void LevelSelectionManager::HandleLocalPlayerDidAuthenticate() { HandleCurrentPageDidChange(CurrentPage()); }

// The common gate for input. The flags are tested besides the event system, because Update and
// direct calls do not go through it.
bool LevelSelectionManager::InputEnabled() const {
    const GameObject* es = _eventSystem.Get();
    return !_presenting && !_leaving && es && es->ActiveSelf();
}

void LevelSelectionManager::SetInputEnabled(bool enabled) {
    if (GameObject* es = _eventSystem.Get()) es->SetActive(enabled);
}

void LevelSelectionManager::Update() {
    if (!InputEnabled()) return;
    // Keys and pads always reach the screen: a clicked button would otherwise keep the focus
    // and turn the arrows into button navigation.
    EventSystem* es = _eventSystem ? _eventSystem->GetComponent<EventSystem>() : nullptr;
    // With this object selected, the event system sends move, submit and cancel to OnMove,
    // OnSubmit and OnCancel.
    if (es && es->CurrentSelectedGameObject() != &GetGameObject()) es->SetSelectedGameObject(&GetGameObject());
    // Practice and watch of the level in focus: R or the left shoulder, W or the right shoulder.
    if (LevelPanelFinished* f = FinishedPartInFocus(); f && !OpenAlert()) {
        if (Input::GetButtonDown("Restart1")) f->PracticeButtonPressed();
        if (Input::GetButtonDown("Restart2") || Input::GetKeyDown(KeyCode::W)) f->WatchButtonPressed();
    }
    // The mouse wheel turns pages (the strip itself ignores it, so it never rests between two).
    const glm::vec2 wheel = Input::MouseScrollDelta();
    if (wheel != glm::vec2(0.0f) && !OpenAlert()) {
        // Right or down turns to the next page, any other movement to the previous one. When both
        // axes move, right or down wins: (1, 1) goes forward, (-1, 1) goes back. Each frame with
        // wheel movement asks for one page.
        if (wheel.x > 0.0f || wheel.y < 0.0f)
            RightButtonPressed();
        else
            LeftButtonPressed();
    }
}

// Starts a playable level or explains why it is locked. The actual records decide. With a cost of
// 5, a player owning 3 gets the alert about zorbins, while one owning 5 is held up by earlier
// levels and gets the simple alert.
void LevelSelectionManager::LevelButtonPressed(int levelNum) {
    if (!InputEnabled() || !_gameDataManager || levelNum < 0 || levelNum >= _numberOfLevels) return;
    PlayerDynamicData& player = _gameDataManager->GameDynamicData().CurrentPlayerData();
    if (LevelStateForData(false, player, _worldNum, levelNum) != State::Locked) {
        StartMainGameScene(levelNum);
        return;
    }
    const int cost = _gameDataManager->LevelStaticData(_worldNum, levelNum).ZorbinsToUnlock();
    if (ShownZorbinsToUnlock(cost, player.NumberOfCompletedObjectives()) <= 0)
        ShowAlert(_simpleUnlockAlert.Get());
    else
        ShowAlert(_needZorbinsToUnlockAlert.Get());
}

void LevelSelectionManager::StartMainGameScene(int levelNum) {
    if (MusicManager* m = MusicManager::Instance()) m->FadeToNothing();
    // Set before the fade begins, so a second press during the transition cannot start another
    // one; InputEnabled stays false from here on.
    _leaving = true;
    SetInputEnabled(false);
    if (Animator* a = _animator.Get()) a->SetTrigger(kFadeOutTrigger);
    if (MainGameSceneLoader* loader = MainGameSceneLoader::Instance())
        loader->LoadMainGameScene(_worldNum, levelNum, kTransitionDuration);
}

void LevelSelectionManager::BackButtonPressed() {
    if (InputEnabled()) GoToLevelSelectionMenu();
}

// Leads back to the world selection.
void LevelSelectionManager::GoToLevelSelectionMenu() {
    // Also called by PresentationDidFinish just after it enabled input, so both the flag and the
    // event system are switched off again here.
    _leaving = true;
    SetInputEnabled(false);
    if (Animator* a = _animator.Get()) a->SetTrigger(kMoveDownTrigger);
    if (MenuSoundManager* m = MenuSoundManager::Instance()) m->PlayMenuMoveTransition();
    GameScenesManager::TransitionToScene(GameScenesManager::kWorldSelectionSceneName, kTransitionDuration);
}

// The arrow button, the wheel and OnMove share this path, so input is checked here once more.
void LevelSelectionManager::LeftButtonPressed() {
    if (ScrollPagination* p = _scrollPagination.Get(); p && InputEnabled()) p->ScrollToPreviousPage();
}

void LevelSelectionManager::RightButtonPressed() {
    if (ScrollPagination* p = _scrollPagination.Get(); p && InputEnabled()) p->ScrollToNextPage();
}

void LevelSelectionManager::GameCenterButtonPressed() {
    // The game service's own screen; this build has none to open.
}

void LevelSelectionManager::ShowAlert(SimpleAlertController* alert) {
    if (alert && InputEnabled()) alert->ShowAlert();
}

// Returns the first alert whose object is active, or null. Update and the event handlers use it to
// keep an alert in front of the screen below it.
SimpleAlertController* LevelSelectionManager::OpenAlert() const {
    for (const auto* h : {&_zorbinsCountAlert, &_needZorbinsToUnlockAlert, &_simpleUnlockAlert})
        if (SimpleAlertController* a = h->Get(); a && a->GetGameObject().ActiveSelf()) return a;
    return nullptr;
}

// Returns true when an alert was open, which tells OnSubmit and OnCancel that the press is used
// up.
bool LevelSelectionManager::HideOpenAlert() {
    SimpleAlertController* a = OpenAlert();
    if (a) a->HideAlert();
    return a != nullptr;
}

void LevelSelectionManager::OnMove(AxisEventData& e) {
    if (!InputEnabled() || OpenAlert()) return;
    // While the chooser is open, left and right move its choice, and the return below keeps the
    // page from turning too.
    if (LevelPanelFinished* f = FinishedPartInFocus(); f && f->ChooserOpen()) {
        if (e.moveDir == MoveDirection::Right) f->MoveChoice(1);
        if (e.moveDir == MoveDirection::Left) f->MoveChoice(-1);
        return;
    }
    if (e.moveDir == MoveDirection::Right) RightButtonPressed();
    if (e.moveDir == MoveDirection::Left) LeftButtonPressed();
}

// One press acts on one layer: an open alert is closed, else the chooser's choice is submitted,
// else the level in focus is pressed. The click sounds only in the last two cases.
void LevelSelectionManager::OnSubmit(BaseEventData&) {
    if (!InputEnabled() || HideOpenAlert()) return;
    if (MenuSoundManager* m = MenuSoundManager::Instance()) m->PlayButtonClick();
    if (LevelPanelFinished* f = FinishedPartInFocus(); f && f->ChooserOpen()) {
        f->SubmitChoice();
        return;
    }
    // Without a pagination the page is -1, which LevelButtonPressed rejects.
    LevelButtonPressed(CurrentPage());
}

// Peels off one layer per press: the alert, then the chooser, then the screen itself.
void LevelSelectionManager::OnCancel(BaseEventData&) {
    if (!InputEnabled() || HideOpenAlert()) return;
    if (LevelPanelFinished* f = FinishedPartInFocus(); f && f->ChooserOpen()) {
        f->CloseChooser();
        return;
    }
    BackButtonPressed();
}

}  // namespace zorbin
