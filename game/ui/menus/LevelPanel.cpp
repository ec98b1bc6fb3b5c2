/*
 * Drives the panel of one level. SetInitialState fills the labels and instantiates the part that
 * matches the level's state; the Animate methods later change a value or add the part for a new
 * state. Update scales, shifts and fades the panel by its horizontal distance from the window's
 * centre, and LateUpdate detaches it from its parent while it is far outside. Animated changes
 * share one completion, stored by StartTransition and run by TransitionDidFinish, which is reached
 * from a coroutine or a message.
 */
#include "game/ui/menus/LevelPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/MenuSoundManager.h"
#include "game/core/Check.h"
#include "game/regional/AdManager.h"
#include "game/ui/menus/IntToRoman.h"
#include "game/ui/menus/LevelPanelFinished.h"
#include "game/ui/menus/LevelPanelLeaderboard.h"
#include "game/ui/menus/LevelPanelLocked.h"
#include "game/ui/menus/LevelPanelUnfinished.h"

namespace zorbin {

namespace {
constexpr const char* kProgressRoutine = "ProgressRoutine";
constexpr float kProgressSecondsPerUnit = 0.5f;  // a full circle fills in half a second
constexpr float kTimeSecondsPerSecond = 0.05f;   // a 20-second improvement counts down in one
}  // namespace

LevelPanel::LevelPanel(float cornerScale, float cornerOffset) : _cornerScale(cornerScale), _cornerOffset(cornerOffset) {}

void LevelPanel::Awake() {
    Check::Null(_levelStateAnimator);
    Check::Null(_levelNameText);
    Check::Null(_levelNumberText);
    Check::Null(_backgroundCanvasGroup);
    _canvasGroup = GetComponent<CanvasGroup>();
    _menuSoundManager = MenuSoundManager::Instance();
    // State animations started through the animator depend on this message to end their
    // transition; the coroutines call TransitionDidFinish themselves.
    RegisterMessage("TransitionDidFinish", [this](const std::string&) { TransitionDidFinish(); });
}

void LevelPanel::Start() {
    // Kept as the fixed base for ApplyCentrality, so that its vertical offset does not add up from
    // frame to frame.
    _startLocalPos = GetTransform().LocalPosition();
    if (Transform* parent = GetTransform().Parent()) _originalParent = &parent->GetGameObject();
}

void LevelPanel::OnDestroy() {
    _leaderboardSubscription.Reset();
    _practiceSubscription.Reset();
    _watchSubscription.Reset();
}

void LevelPanel::SetInitialState(const std::string& levelName, int worldNum, int levelNum, bool isTutorial,
                                 LevelStateEnum levelState, float progress, float time, bool objective0,
                                 bool objective1, bool objective2, MedalTypeEnum medalType, int zorbinsToUnlock) {
    _levelState = levelState;
    if (Text* t = _levelNameText.Get()) t->SetText(levelName);
    // Both numbers count from zero: world 0 and level 4 are shown as "I - 5".
    if (Text* t = _levelNumberText.Get()) t->SetText(IntToRoman::Roman(worldNum + 1) + " - " + std::to_string(levelNum + 1));
    if (!isTutorial)
        if (GameObject* go = _tutorialIndicatorGO.Get()) Destroy(go);
    switch (levelState) {
        case LevelStateEnum::Unfinished: AddUnfinished(); break;
        case LevelStateEnum::Locked: AddLocked(); break;
        case LevelStateEnum::Finished:
            if (isTutorial)
                AddFinishedTutorial();
            else
                AddFinishedLevel();
            break;
    }
    // This has to follow the switch, because the Add methods set these handles. A value whose part
    // does not exist is dropped.
    if (LevelPanelLocked* l = _levelPanelLocked.Get()) l->SetZorbinsToUnlock(zorbinsToUnlock);
    if (LevelPanelUnfinished* u = _levelPanelUnfinished.Get()) u->SetProgress(progress);
    if (LevelPanelFinished* f = _levelPanelFinished.Get()) {
        f->SetMedalType(medalType);
        f->SetLevelTime(time);
        f->SetObjective0Disabled(!objective0);
        f->SetObjective1Disabled(!objective1);
        f->SetObjective2Disabled(!objective2);
    }
}

// Returns null when the prefab is not set or cannot be instantiated; callers then go on without
// the part.
GameObject* LevelPanel::AddPart(const Prefab* prefab) {
    if (!prefab) return nullptr;
    GameObject* part = Instantiate(*prefab, &GetTransform());
    if (part) part->SetName(prefab->Name());
    return part;
}

void LevelPanel::AddLocked() {
    if (GameObject* go = AddPart(_lockedPrefab)) _levelPanelLocked = go->GetComponent<LevelPanelLocked>();
}

void LevelPanel::AddUnfinished() {
    if (GameObject* go = AddPart(_unfinishedPrefab)) _levelPanelUnfinished = go->GetComponent<LevelPanelUnfinished>();
}

// The part's events are passed on through the panel's own, so listeners can subscribe to the panel
// before the finished part exists.
void LevelPanel::AddFinishedLevel() {
    GameObject* go = AddPart(_finishedLevelPrefab);
    LevelPanelFinished* f = go ? go->GetComponent<LevelPanelFinished>() : nullptr;
    _levelPanelFinished = f;
    if (!f) return;
    _practiceSubscription = f->PracticeChosenEvent.Add(*this, [this](int split) { PracticeChosenEvent.Invoke(split); });
    _watchSubscription = f->WatchButtonPressedEvent.Add(*this, [this] { WatchButtonPressedEvent.Invoke(); });
}

void LevelPanel::AddFinishedTutorial() {
    if (GameObject* go = AddPart(_finishedTutorialPrefab)) _levelPanelFinishedTutorial = go;
}

// Gives the panel's x as a fraction of the window's width, 0 at the left edge and 1 at the right.
// A detached panel no longer moves with its parent, so its place is worked out from the remembered
// parent; otherwise its return could not be noticed.
float LevelPanel::ViewportX() const {
    const float width = static_cast<float>(Screen::Width());
    // Without a usable width the panel counts as centred, which also avoids a division by zero.
    if (width <= 0.0f) return 0.5f;
    const GameObject* parent = _originalParent.Get();
    const glm::vec3 world =
        parent ? parent->GetTransform().TransformPoint(GetTransform().LocalPosition()) : GetTransform().Position();
    return world.x / width;
}

void LevelPanel::Update() {
    if (_outOfBounds) return;
    // This is 1 at the centre and 0 at the window's edges and beyond: a viewport x of 0.25 gives 1
    // - 2 * 0.25 = 0.5.
    const float t = 1.0f - std::min(2.0f * std::fabs(ViewportX() - 0.5f), 1.0f);
    if (t != _prevT) ApplyCentrality(t);
}

void LevelPanel::ApplyCentrality(float t) {
    _prevT = t;
    // Squaring makes the panel shrink quickly as it leaves the centre. With t = 0.5, m is 0.25: a
    // quarter of the way from the corner scale to full size, with three quarters of the offset
    // applied.
    const float m = std::min(t * t, 1.0f);
    const float s = _cornerScale + m * (1.0f - _cornerScale);
    GetTransform().SetLocalScale({s, s, 1.0f});
    GetTransform().SetLocalPosition({_startLocalPos.x, _startLocalPos.y + _cornerOffset * (1.0f - m), _startLocalPos.z});
    // Stays at 0 until t passes 0.5, then rises to 1 at the centre; t = 0.75 gives 0.5.
    const float a = std::clamp(2.0f * t - 1.0f, 0.0f, 1.0f);
    if (CanvasGroup* g = _backgroundCanvasGroup.Get()) g->SetAlpha(a);
    // A neighbour never stands cut by the window's edge: it fades out as it reaches it.
    if (CanvasGroup* g = _canvasGroup.Get()) {
        // Read after the scale and position have been set, since both change the rectangle.
        const Rect r = RectTransform::Of(GetGameObject()).ScreenRect();
        // The distance to the nearer side of the window, negative once the panel crosses it, which
        // the clamp below turns into full transparency.
        const float margin = std::min(r.x, static_cast<float>(Screen::Width()) - (r.x + r.width));
        const float fade = kEdgeFadeFraction * r.width;
        g->SetAlpha(fade > 0.0f ? std::clamp(margin / fade, 0.0f, 1.0f) : 1.0f);
    }
    if (LevelPanelLeaderboard* l = _levelPanelLeaderboard.Get()) l->SetAlpha(a);
}

void LevelPanel::ForceRefreshPositionBasedVisuals() {
    // An applied t lies between 0 and 1, so a value of -1 or less means that nothing has been
    // applied yet and there is nothing to refresh.
    if (_prevT > -1.0f) ApplyCentrality(_prevT);
}

void LevelPanel::LateUpdate() {
    const float x = ViewportX();
    const bool outside = x < -kOutOfBoundsMargin || x > 1.0f + kOutOfBoundsMargin;
    CanvasGroup* g = _backgroundCanvasGroup.Get();
    // The flag makes each crossing act once: the panel is detached on the frame it leaves the
    // margin and attached again on the frame it returns.
    if (!_outOfBounds && outside) {
        _outOfBounds = true;
        if (Animator* a = _levelStateAnimator.Get()) a->SetEnabled(false);
        if (g) {
            g->SetBlocksRaycasts(false);
            g->SetInteractable(false);
        }
        // Remembered before detaching, because both ViewportX and the return to the parent depend
        // on it.
        if (Transform* parent = GetTransform().Parent()) _originalParent = &parent->GetGameObject();
        GetTransform().SetParent(nullptr, false);
    } else if (_outOfBounds && !outside) {
        _outOfBounds = false;
        if (Animator* a = _levelStateAnimator.Get()) a->SetEnabled(true);
        if (g) {
            g->SetBlocksRaycasts(true);
            g->SetInteractable(true);
        }
        if (GameObject* parent = _originalParent.Get()) GetTransform().SetParent(&parent->GetTransform(), false);
    }
}

// A completion that is still pending is logged and then replaced, so callers should wait for one
// transition to end before starting the next.
void LevelPanel::StartTransition(std::function<void()> completion) {
    if (_completion) Log::Error("Running new transition while old one is still active.");
    _completion = std::move(completion);
}

void LevelPanel::TransitionDidFinish() {
    // Taken out and cleared before the call, so that the completion can start another transition
    // without its new callback being erased. A repeated finish finds nothing to run.
    auto completion = std::move(_completion);
    _completion = nullptr;
    if (completion) completion();
}

void LevelPanel::StartStateAnimation(const char* trigger) {
    Animator* a = _levelStateAnimator.Get();
    if (!a) {
        // Without its animation the panel still ends the transition, so the screen goes on.
        TransitionDidFinish();
        return;
    }
    // LateUpdate may have disabled the animator while the panel was outside.
    a->SetEnabled(true);
    // Callers have just added a part below the panel, so the animator is bound anew before the
    // trigger is set.
    a->Rebind();
    a->SetTrigger(trigger);
}

void LevelPanel::AnimateProgressChange(float progress, std::function<void()> completion) {
    StartTransition(std::move(completion));
    StartCoroutine(kProgressRoutine, ProgressRoutine(progress));
}

void LevelPanel::AnimateTimeChange(float time, std::function<void()> completion) {
    StartTransition(std::move(completion));
    StartCoroutine(kProgressRoutine, TimeRoutine(time));
}

// Menus run on real time: a level left while paused leaves the game's clock stopped.
Routine LevelPanel::ProgressRoutine(float progress) {
    if (MenuSoundManager* m = _menuSoundManager.Get()) m->PlayLevelProgress();
    LevelPanelUnfinished* part = _levelPanelUnfinished.Get();
    const float start = part ? part->Progress() : 0.0f;
    // The duration follows the size of the change: from 0.2 to 0.6 takes 0.4 * 0.5 = 0.2 seconds.
    const float duration = std::fabs(progress - start) * kProgressSecondsPerUnit;
    float elapsed = 0.0f;
    while (true) {
        // Fetched again on each pass, as the part may be destroyed between frames. The routine
        // then runs on without it and still completes the transition.
        part = _levelPanelUnfinished.Get();
        // The comparison is strict, so even an unchanged value goes through one pass and one wait
        // before it completes.
        if (elapsed > duration) {
            if (part) part->SetProgress(progress);
            TransitionDidFinish();
            co_return;
        }
        const float f = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        if (part) part->SetProgress(start + f * (progress - start));
        elapsed += Time::UnscaledDeltaTime();
        co_await WaitForEndOfFrame();
    }
}

// Works like ProgressRoutine but on the finished part's time: a change from 62 to 52 takes 10 *
// 0.05 = 0.5 seconds.
Routine LevelPanel::TimeRoutine(float time) {
    LevelPanelFinished* part = _levelPanelFinished.Get();
    const float start = part ? part->LevelTime() : 0.0f;
    const float duration = std::fabs(time - start) * kTimeSecondsPerSecond;
    float elapsed = 0.0f;
    while (true) {
        part = _levelPanelFinished.Get();
        if (elapsed > duration) {
            if (part) part->SetLevelTime(time);
            TransitionDidFinish();
            co_return;
        }
        const float f = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        if (part) part->SetLevelTime(start + f * (time - start));
        elapsed += Time::UnscaledDeltaTime();
        co_await WaitForEndOfFrame();
    }
}

void LevelPanel::AnimateUnlock(float progress, std::function<void()> completion) {
    StartTransition(std::move(completion));
    // The new part is created and given its progress before the trigger, so the animation starts
    // with the right content. The locked part is not removed here.
    AddUnfinished();
    if (LevelPanelUnfinished* u = _levelPanelUnfinished.Get()) u->SetProgress(progress);
    StartStateAnimation(kUnlockTrigger);
}

void LevelPanel::AnimateFinishLevel(float time, bool objective0, bool objective1, bool objective2,
                                    MedalTypeEnum medalType, std::function<void()> completion) {
    StartTransition(std::move(completion));
    AddFinishedLevel();
    // Medal, time and objectives are filled in before the animation can reveal them.
    if (LevelPanelFinished* f = _levelPanelFinished.Get()) {
        f->SetMedalType(medalType);
        f->SetLevelTime(time);
        f->SetObjective0Disabled(!objective0);
        f->SetObjective1Disabled(!objective1);
        f->SetObjective2Disabled(!objective2);
    }
    StartStateAnimation(kFinishLevelTrigger);
}

void LevelPanel::AnimateFinishTutorial(std::function<void()> completion) {
    StartTransition(std::move(completion));
    AddFinishedTutorial();
    StartStateAnimation(kFinishTutorialTrigger);
}

// Without a finished part the completion runs at once, so a sequence of pops does not stall. The
// other two objectives behave the same way.
void LevelPanel::PopObjective0(std::function<void()> completion) {
    if (LevelPanelFinished* f = _levelPanelFinished.Get())
        f->PopObjective0(std::move(completion));
    else if (completion)
        completion();
}

void LevelPanel::PopObjective1(std::function<void()> completion) {
    if (LevelPanelFinished* f = _levelPanelFinished.Get())
        f->PopObjective1(std::move(completion));
    else if (completion)
        completion();
}

void LevelPanel::PopObjective2(std::function<void()> completion) {
    if (LevelPanelFinished* f = _levelPanelFinished.Get())
        f->PopObjective2(std::move(completion));
    else if (completion)
        completion();
}

void LevelPanel::LoadLeaderboardData(const std::string& leaderboardID, bool onlyFromCache) {
    // The part is created on the first request and reused while it is alive. If it cannot be
    // created, nothing is loaded.
    if (!_levelPanelLeaderboard.IsAlive()) {
        GameObject* go = AddPart(_leaderboardPrefab);
        LevelPanelLeaderboard* l = go ? go->GetComponent<LevelPanelLeaderboard>() : nullptr;
        if (!l) return;
        _levelPanelLeaderboard = l;
        // Update skips an unchanged t, so a panel at rest would not pass its current alpha to the
        // new part without this call.
        if (_prevT > -1.0f) ApplyCentrality(_prevT);
        _leaderboardButtonID = leaderboardID;
        _leaderboardSubscription =
            l->LeaderboardButtonPressedEvent.Add(*this, [this] { LeaderboardButtonPressedEvent.Invoke(_leaderboardButtonID); });
    }
    _levelPanelLeaderboard->LoadLeaderboardData(leaderboardID, onlyFromCache);
}

void LevelPanel::MainButtonPressed() {
    // With no subscribers a press does nothing at all, including the ad call, which otherwise
    // comes after the listeners have run.
    if (!MainButtonPressedEvent.HasSubscribers()) return;
    MainButtonPressedEvent.Invoke();
    if (AdManager* ads = AdManager::instance()) ads->ShowYuanSheng();
}

}  // namespace zorbin
