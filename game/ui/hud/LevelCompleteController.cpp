/*
 * Runs the screen shown after a level is finished. Start checks that a real result exists, gathers
 * the level's data and record, and starts one of two coroutines: a short one for tutorials, or a
 * long one that compares the old record with the current one and reveals objectives, unlocks and a
 * new best step by step. Both end up in ShowButtons, after which the button handlers may leave the
 * screen. Each way out sets _leaving before it requests the next scene. LevelCompleteSetup
 * supplies the attempt's values throughout.
 */
#include "game/ui/hud/LevelCompleteController.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/MenuSoundManager.h"
#include "game/audio/SingleLongSoundPlayer.h"
#include "game/core/Check.h"
#include "game/core/GameScenesManager.h"
#include "game/core/MainGameSceneLoader.h"
#include "game/data/AchievementsManager.h"
#include "game/gameplay/PlayModeSetup.h"
#include "game/data/GameDataManager.h"
#include "game/data/RateOnTheAppStoreManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/localization/LocalizationManager.h"
#include "game/regional/AdManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/GooglePlayManager.h"
#include "game/ui/hud/LevelCompleteCircle.h"
#include "game/ui/hud/LevelCompleteLeaderboard.h"
#include "game/ui/hud/LevelCompleteSetup.h"
#include "game/ui/hud/Medal.h"
#include "game/ui/menus/IntToRoman.h"
#include "game/ui/menus/LevelSelectionSetup.h"
#include "game/ui/menus/RateOnTheAppStoreMenuSetup.h"

namespace zorbin {

namespace {

using O = LevelDynamicData::ObjectiveEnum;
using GSM = GameScenesManager;

// Labels are optional: an unset or destroyed one is skipped.
void SetText(const Handle<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

// The size tag shrinks the slash and the total beside the picked number: 3 of 7 becomes
// "3<size=30> / 7</size>".
std::string ProgressText(int picked, int total) {
    return std::to_string(picked) + "<size=30> / " + std::to_string(total) + "</size>";
}

}  // namespace

// Formats seconds as minutes, two-digit seconds and three-digit milliseconds. Minutes are not
// split into hours: 3725.5 gives "62:05.500" and -0.25 gives "-0:00.250". With the plus sign
// requested, a difference of exactly zero shows as "+0:00.000".
std::string LevelCompleteController::TimeStringFromTime(float time, bool showPlusSign) {
    // Infinity and NaN must stop here, because converting them to an integer below would be
    // undefined.
    if (!std::isfinite(time)) return "-:--.---";
    // Larger magnitudes than any finish are shown at this bound rather than overflow.
    constexpr double kBound = 1.0e12;
    const double a = std::fmin(std::fabs(static_cast<double>(time)), kBound);
    long long whole = static_cast<long long>(std::floor(a));
    // At the bound the whole part no longer matches the time, so the fraction is dropped instead
    // of being computed from the two.
    const float fraction = a < kBound ? std::fabs(time) - static_cast<float>(whole) : 0.0f;
    long long ms = static_cast<long long>(std::nearbyint(static_cast<double>(fraction * 1000.0f)));
    if (ms < 0) ms = 0;
    // A fraction of 0.9995 or more rounds to the next whole second, which three digits cannot show.
    if (ms >= 1000) {
        // For 59.9996 the whole part is 59 and the fraction rounds to 1000 ms. The carry makes
        // that 60 and 0, printed as "1:00.000" rather than "0:59.1000".
        ms -= 1000;
        ++whole;
    }
    // The bound keeps the minutes to 11 digits, so the longest result is 19 characters and fits
    // easily.
    char text[64];
    const char* sign = time < 0.0f ? "-" : (showPlusSign ? "+" : "");
    std::snprintf(text, sizeof text, "%s%lld:%02lld.%03lld", sign, whole / 60, whole % 60, ms);
    return text;
}

void LevelCompleteController::Awake() {
    Check::Null(_animator);
    // The circles are indexed by objective number, 0 to 2, so the scene must supply exactly three,
    // in that order.
    Check::Array(_levelCompleteCircles.size(), 3);
    Check::Null(_levelCompleteLeaderboard);
}

void LevelCompleteController::Start() {
    _menuSoundManager = Handle<MenuSoundManager>(MenuSoundManager::Instance());
    if (GameObject* fireworks = _fireworksPS.Get()) {
        // One layout pass over the sparks while they are still active sets up their interface
        // caches now, so a new best time later starts the bursts without allocating.
        Canvas::ForceUpdateCanvases();
        fireworks->SetActive(false);
    }

    GameDataManager* data = GameDataManager::Instance();
    const auto& custom = MainGameSetup::CustomLevel();
    const int world = LevelCompleteSetup::WorldNum(), level = LevelCompleteSetup::LevelNum();
    // The order of the tests matters: the data manager and the world index are checked before
    // WorldStaticData is asked for that world's levels.
    const bool known = data && world >= 0 && world < data->NumberOfWorlds() && level >= 0 &&
                       level < static_cast<int>(data->WorldStaticData(world).Levels().size());
    if (!LevelCompleteSetup::IsSet() || (!custom && !known)) {
        // Opened without a finished level: nothing true to show, so back to the levels.
        if (LevelCompleteSetup::IsSet()) Log::Warning("LevelCompleteController: no level " + std::to_string(world) + "/" + std::to_string(level));
        // An unknown level falls back to world 0, level 0, so the selection screen is not handed
        // indices that failed the check.
        LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::FadeFromBlack, known ? world : 0, known ? level : 0);
        _leaving = true;
        GSM::LoadScene(GSM::kLevelSelectionSceneName);
        // Returning here means that neither reveal coroutine starts and the buttons are not made
        // ready.
        return;
    }
    if (custom) {
        // A level played from a file keeps no record: its result is this attempt alone.
        _levelStaticData = *custom;
        // An objective with nothing to collect counts as met, since 0 >= 0.
        const LevelDynamicData attempt(true, 1.0f, LevelCompleteSetup::PickedCoinsCount() >= LevelCompleteSetup::TotalCoins(),
                                       LevelCompleteSetup::PickedCrystalsCount() >= LevelCompleteSetup::TotalCrystals(), false,
                                       LevelCompleteSetup::Time());
        _currentRecord = LevelDynamicData::Merge(LevelCompleteSetup::OldLevelDynamicData(), attempt);
    } else {
        _levelStaticData = data->LevelStaticData(world, level);
        // This is the record as it stands now, so the finish must be saved before this scene
        // starts. Otherwise it equals the old record and ShowLevelFinished finds no new objective
        // to reveal.
        _currentRecord = data->LevelDynamicDataForCurrentPlayer(world, level);
    }
    _tutorial = _levelStaticData.IsTutorial();
    if (!custom && !_tutorial)
        _watchOffer = BestRunOffer::For(_levelStaticData.AndroidLeaderboardID(), _levelStaticData.SceneName(), _levelContentHash);
    // Custom levels and tutorials never look for a run, so for them the button follows the offer's
    // initial state.
    if (GameObject* go = _watchButtonGO.Get()) go->SetActive(_watchOffer.CanWatch());

    if (data) AchievementsManager::CheckAndReportNewAchievements(data->GameDynamicData().CurrentPlayerData(), data->GameStaticData());
    if (GooglePlayManager* play = GooglePlayManager::Instance()) play->EnsureAuthentication();
    // Both coroutines read _levelStaticData, and the longer one _currentRecord too, so they start
    // only once these are filled.
    StartCoroutine(_tutorial ? ShowTutorialFinished() : ShowLevelFinished());
    if (AdManager* ads = AdManager::instance()) ads->ShowYuanSheng();
}

void LevelCompleteController::SetLevelTexts() {
    SetText(_levelNameText, LocalizationManager::LocalizedString(_levelNamePrefix, _levelStaticData.LevelID()));
    if (MainGameSetup::CustomLevel()) {
        // A level from a file has no place among the worlds, so no number to show.
        SetText(_levelNumText, "");
        return;
    }
    std::string roman;
    try {
        // World and level numbers count from 0 inside and from 1 on screen: world 1, level 4 reads
        // "II - 5". Numbers the converter rejects are shown in plain digits.
        roman = IntToRoman::Roman(LevelCompleteSetup::WorldNum() + 1);
    } catch (const std::out_of_range&) {
        roman = std::to_string(LevelCompleteSetup::WorldNum() + 1);
    }
    SetText(_levelNumText, roman + " - " + std::to_string(LevelCompleteSetup::LevelNum() + 1));
}

// Everything up to the first wait fills the screen in its starting state, mostly from the old
// record. The waits after it then play the changes towards the current record. The old and current
// records are copied into locals, so the comparison stays the same for the whole sequence.
Routine LevelCompleteController::ShowLevelFinished() {
    const float time = LevelCompleteSetup::Time();
    const LevelDynamicData old = LevelCompleteSetup::OldLevelDynamicData();
    const LevelDynamicData current = _currentRecord;
    // A first finish counts as a best time whatever its length. Equalling the old time does not,
    // because the comparison is strict.
    _newBest = (time < old.Time() || !old.IsFinished()) && !_tutorial;

    AnalyticsService::LogEvent("LEVEL_FINISHED", {{"LEVEL_NUMBER", std::to_string(LevelCompleteSetup::LevelNum())}});
    Animator* animator = _animator.Get();
    if (animator) {
        animator->SetTrigger("StartNormal");
        // A small step right away lets the animator act on the trigger now instead of at its next
        // regular update.
        animator->Update(0.01f);
    }
    bool oldObjectives[3], newObjectives[3];
    for (int k = 0; k < 3; ++k) {
        const auto objective = static_cast<O>(k);
        oldObjectives[k] = old.Objective(objective);
        // True only for objectives gained since the old record. Those already held are shown
        // standing, without the drop.
        newObjectives[k] = !oldObjectives[k] && current.Objective(objective);
    }
    // The no-switch objective has nothing to count, and its empty string makes ShowProgressText do
    // nothing.
    const std::string progressTexts[3] = {
        ProgressText(LevelCompleteSetup::PickedCoinsCount(), LevelCompleteSetup::TotalCoins()),
        ProgressText(LevelCompleteSetup::PickedCrystalsCount(), LevelCompleteSetup::TotalCrystals()), std::string()};

    SetText(_timeText, TimeStringFromTime(time, false));
    // The difference needs an earlier finish to compare with. A time of 60.5 against 62 gives
    // "(-0:01.500)"; a first finish shows nothing.
    SetText(_differenceText, old.IsFinished() ? "(" + TimeStringFromTime(time - old.Time(), true) + ")" : std::string());
    if (Text* t = _differenceText.Get()) {
        // Faster reads green, slower a muted red, the same time neither.
        const float d = time - old.Time();
        t->SetColor(d < 0.0f ? Color(0.45f, 0.92f, 0.55f, 1.0f)
                    : d > 0.0f ? Color(1.0f, 0.55f, 0.52f, 1.0f) : Color(0.80f, 0.83f, 0.93f, 1.0f));
    }
    SetText(_splitsText, LevelCompleteSetup::LastResult().splits);
    SetLevelTexts();
    if (Medal* m = _medal.Get()) m->SetMedalType(_levelStaticData.MedalTypeForTime(time));
    SetText(_yourBestTimeText, TimeStringFromTime(current.Time(), false));
    if (Medal* m = _yourBestTimeMedal.Get()) m->SetMedalType(_levelStaticData.MedalTypeForTime(current.Time()));
    LevelCompleteCircle* lockCircle = _levelCompleteCircles[kNoColorSwitchObjectiveIdx].Get();
    // The lock follows the old record, so an objective that has just become available first
    // appears locked and is then seen to open.
    if (!old.CanCompleteNoColorSwitchObjective() && lockCircle) lockCircle->ShowLock();
    const float next = _levelStaticData.NextMedalTimeForTime(current.Time());
    // A value of 0.1 or less is taken to mean that no better medal remains. The next-medal group
    // is then hidden and the best time moves to the horizontal centre, keeping its height.
    if (next > 0.1f) {
        SetText(_nextMedalTimeText, TimeStringFromTime(next, false));
        if (Medal* m = _nextMedalMedal.Get()) m->SetMedalType(_levelStaticData.MedalTypeForTime(next));
    } else if (GameObject* nextGroup = _nextMedalGO.Get()) {
        nextGroup->SetActive(false);
        if (GameObject* best = _yourBestTimeGO.Get()) {
            RectTransform& r = RectTransform::Of(*best);
            r.SetAnchoredPosition({0.0f, r.AnchoredPosition().y});
        }
    }
    for (int k = 0; k < 3; ++k) {
        LevelCompleteCircle* circle = _levelCompleteCircles[static_cast<std::size_t>(k)].Get();
        if (!circle) continue;
        if (oldObjectives[k]) circle->ShowZorbinInstantly();
        else circle->ShowProgressText(progressTexts[k]);
    }

    co_await WaitForSeconds(_mainRevealDelay);
    // Objects may be destroyed during a wait, so the animator, circles and sounds are fetched from
    // their handles again after one instead of reusing older pointers.
    if ((animator = _animator.Get())) animator->SetBool("ShowObjectives", true);
    co_await WaitForSeconds(_objectivesRevealDelay);
    for (int i = 0; i < 3; ++i) {
        // Skipping before the wait means only new objectives take time: two new ones cost two
        // intervals, none costs nothing.
        if (!newObjectives[i]) continue;
        if (MenuSoundManager* sounds = _menuSoundManager.Get()) sounds->PlayObjectiveSound(i);
        if (LevelCompleteCircle* circle = _levelCompleteCircles[static_cast<std::size_t>(i)].Get()) circle->ShowZorbinDrop();
        co_await WaitForSeconds(_objectivesRevealInterval);
    }
    if (!old.CanCompleteNoColorSwitchObjective() && current.CanCompleteNoColorSwitchObjective()) {
        if (MenuSoundManager* sounds = _menuSoundManager.Get()) sounds->PlayUnlockLock();
        if ((lockCircle = _levelCompleteCircles[kNoColorSwitchObjectiveIdx].Get())) lockCircle->Unlock();
        co_await WaitForSeconds(_objectiveUnlockInterval);
    }
    if (_newBest) {
        if ((animator = _animator.Get())) animator->SetTrigger("NewBestTime");
        StartFireworks();
    }
    LevelCompleteControllerWillShowReplayThumbnailIfAvailableEvent.Invoke();
    ShowButtons();
    // The old record decides here, so the run that completes the last objective still ends with
    // the objectives on screen. The leaderboard follows from the next finish on.
    if (!old.AllObjectivesCompleted()) {
        _finished = true;
        co_return;
    }
    co_await WaitForSeconds(_leaderboardLoadDelay);
    if ((animator = _animator.Get())) animator->SetBool("ShowLeaderboardLoading", true);
    LevelCompleteLeaderboard* board = _levelCompleteLeaderboard.Get();
    if (!board) {
        _finished = true;
        co_return;
    }
    // The answer may arrive after this screen is gone, so the callback holds a handle and gives up
    // when it no longer resolves.
    const Handle<LevelCompleteController> self(this);
    board->LoadLeaderboardData(_levelStaticData.AndroidLeaderboardID(), false, [self](bool success) {
        LevelCompleteController* me = self.Get();
        if (!me) return;
        // Set before the result is looked at, so a failed load also finishes the sequence. On
        // failure only the loading sign is removed and the objectives stay visible.
        me->_finished = true;
        Animator* a = me->_animator.Get();
        if (!a) return;
        a->SetBool("ShowLeaderboardLoading", false);
        if (!success) return;
        a->SetBool("ShowObjectives", false);
        a->SetTrigger("ShowLeaderboard");
    });
}

// Tutorials show only the level's name and number, with no times, objectives or leaderboard.
Routine LevelCompleteController::ShowTutorialFinished() {
    const LevelDynamicData old = LevelCompleteSetup::OldLevelDynamicData();
    if (Animator* animator = _animator.Get()) {
        animator->SetTrigger("StartSimple");
        animator->Update(0.01f);
    }
    SetLevelTexts();
    co_await WaitForSeconds(_tutorialRevealDelay);
    // Fireworks only the first time the tutorial is finished.
    if (old.Progress() < 1.0f) StartFireworks();
    ShowButtons();
    _finished = true;
}

// Start deactivated the fireworks object, so activating it is what makes the bursts appear.
void LevelCompleteController::StartFireworks() {
    if (GameObject* fireworks = _fireworksPS.Get()) fireworks->SetActive(true);
    if (SingleLongSoundPlayer* p = _fireworksSoundPlayer.Get()) p->PlaySound();
}

void LevelCompleteController::ShowButtons() {
    if (Animator* animator = _animator.Get()) animator->SetTrigger("ShowButtons");
    _buttonsReady = true;
    // Keys and pads start on continue.
    if (Button* button = _continueButton.Get())
        if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&button->GetGameObject());
}

// The handlers call this before changing scene so that long sounds do not play on over the exit
// animation.
void LevelCompleteController::StopSounds() {
    if (SingleLongSoundPlayer* p = _fireworksSoundPlayer.Get()) p->StopSound();
    if (SingleLongSoundPlayer* p = _finishedJingleSoundPlayer.Get()) p->StopSound();
}

void LevelCompleteController::WatchButtonPressed() {
    // The second test also guards the dereference of the offer's run further down.
    if (!ButtonsReady() || !_watchOffer.CanWatch()) return;
    _leaving = true;
    StopSounds();
    if (GameObject* fireworks = _fireworksPS.Get()) fireworks->SetActive(false);
    if (Animator* animator = _animator.Get()) animator->SetTrigger("FadeOut");
    MainGameSceneLoader* loader = MainGameSceneLoader::Instance();
    if (!loader) return;
    // The delay of 0.7 seconds leaves time for the fade-out triggered just above.
    loader->LoadMainGameScene(LevelCompleteSetup::WorldNum(), LevelCompleteSetup::LevelNum(), 0.7f);
    // After the level is set up, which makes an attempt ranked again.
    PlayModeSetup::SetupWatch(*_watchOffer.run, PlayModeSetup::ReturnToEnum::LevelComplete);
}

void LevelCompleteController::RestartButtonPressed() {
    if (!ButtonsReady()) return;
    _leaving = true;
    StopSounds();
    if (GameObject* fireworks = _fireworksPS.Get()) fireworks->SetActive(false);
    if (Animator* animator = _animator.Get()) animator->SetTrigger("FadeOut");
    if (const auto& custom = MainGameSetup::CustomLevel()) {
        // A level from a file is not in the authored tree the loader looks levels up in.
        GSM::LoadSceneAfterDelay(custom->SceneName(), 0.7f);
        return;
    }
    if (MainGameSceneLoader* loader = MainGameSceneLoader::Instance())
        loader->LoadMainGameScene(LevelCompleteSetup::WorldNum(), LevelCompleteSetup::LevelNum(), 0.7f);
}

void LevelCompleteController::ContinueButtonPressed() {
    if (!ButtonsReady()) return;
    // The review request is offered on the way back when it is due, never after a tutorial.
    if (!_tutorial && !MainGameSetup::CustomLevel() && RateOnTheAppStoreManager::ShouldShowRateRequest()) {
        GoToRateOnTheAppStoreMenu();
        return;
    }
    _leaving = true;
    StopSounds();
    if (Animator* animator = _animator.Get()) animator->SetTrigger("MoveDown");
    // Passing on the world and level just played tells the selection screen where the player came
    // from.
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::MoveUp, LevelCompleteSetup::WorldNum(),
                               LevelCompleteSetup::LevelNum());
    GSM::TransitionToScene(GSM::kLevelSelectionSceneName, 0.4f);
}

void LevelCompleteController::GoToRateOnTheAppStoreMenu() {
    _leaving = true;
    StopSounds();
    if (Animator* animator = _animator.Get()) animator->SetTrigger("MoveDown");
    RateOnTheAppStoreMenuSetup::Setup(GSM::kLevelSelectionSceneName);
    // Level selection is prepared already here, although the rating scene opens first, because
    // that scene is given only a scene name and not the world and level.
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::MoveUp, LevelCompleteSetup::WorldNum(),
                               LevelCompleteSetup::LevelNum());
    GSM::TransitionToScene(GSM::kRateOnTheAppStoreSceneName, 0.4f);
}

}  // namespace zorbin
