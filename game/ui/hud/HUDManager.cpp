/*
 * Connects the level's HUD widgets with the code that controls them. Update copies the level time
 * to the top bar, the setters drive the animator, top bar, event system and pause-resume image,
 * and the button handlers pass presses on as events. The hidden state is mirrored in _hideAll,
 * which also gates the pause button.
 */
#include "game/ui/hud/HUDManager.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/core/Check.h"
#include "game/gameplay/TimeManager.h"
#include "game/regional/AdManager.h"
#include "game/ui/hud/HUDTopBar.h"

namespace zorbin {

namespace {

// Hiding and Showing are 0.2 s fades that give way to each other if HideAll flips midway;
// otherwise exitTime 1 leads on to the steady state when the clip ends. blocksRaycasts is constant
// within each clip, so clicks are let go as Hiding starts and taken again as Showing starts, not
// when the fade is over.
constexpr const char* kHideAllController = R"({
  "format": "zorbin-animator/1",
  "name": "HUD",
  "parameters": [{"name": "HideAll", "type": "bool", "default": false}],
  "clips": [
    {"name": "Shown", "curves": [
      {"component": "CanvasGroup", "property": "alpha", "keys": [[0, 1]]},
      {"component": "CanvasGroup", "property": "blocksRaycasts", "interpolation": "constant", "keys": [[0, 1]]}
    ]},
    {"name": "Hiding", "length": 0.2, "curves": [
      {"component": "CanvasGroup", "property": "alpha", "interpolation": "ease", "keys": [[0, 1], [0.2, 0]]},
      {"component": "CanvasGroup", "property": "blocksRaycasts", "interpolation": "constant", "keys": [[0, 0]]}
    ]},
    {"name": "Hidden", "curves": [
      {"component": "CanvasGroup", "property": "alpha", "keys": [[0, 0]]},
      {"component": "CanvasGroup", "property": "blocksRaycasts", "interpolation": "constant", "keys": [[0, 0]]}
    ]},
    {"name": "Showing", "length": 0.2, "curves": [
      {"component": "CanvasGroup", "property": "alpha", "interpolation": "ease", "keys": [[0, 0], [0.2, 1]]},
      {"component": "CanvasGroup", "property": "blocksRaycasts", "interpolation": "constant", "keys": [[0, 1]]}
    ]}
  ],
  "layers": [{
    "name": "Base",
    "defaultState": "Shown",
    "states": [
      {"name": "Shown", "clip": "Shown", "transitions": [
        {"to": "Hiding", "conditions": [{"parameter": "HideAll", "mode": "if"}]}
      ]},
      {"name": "Hiding", "clip": "Hiding", "transitions": [
        {"to": "Showing", "conditions": [{"parameter": "HideAll", "mode": "ifNot"}]},
        {"to": "Hidden", "exitTime": 1}
      ]},
      {"name": "Hidden", "clip": "Hidden", "transitions": [
        {"to": "Showing", "conditions": [{"parameter": "HideAll", "mode": "ifNot"}]}
      ]},
      {"name": "Showing", "clip": "Showing", "transitions": [
        {"to": "Hiding", "conditions": [{"parameter": "HideAll", "mode": "if"}]},
        {"to": "Shown", "exitTime": 1}
      ]}
    ]
  }]
})";

}  // namespace

// Parsed on the first call and shared from then on. A failed parse is not retried: it logs one
// warning and later calls return the same null, so callers have to allow for it.
std::shared_ptr<const AnimatorController> HUDManager::DefaultAnimatorController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        std::string error;
        auto c = AnimatorController::Parse(kHideAllController, "HUD", error);
        if (!c) Log::Warning("HUD animator: " + error);
        return c;
    }();
    return controller;
}

void HUDManager::Awake() {
    Check::Null(_animator);
    Check::Null(_topBar);
    Check::Null(_pauseResumeImage);
    Check::Null(_eventSystem);
    _hideAllAnimatorParam = Animator::StringToHash(kHideAllParam);
    // Takes over the animator's own value, so the change test in SetHideAll compares against the
    // real parameter.
    if (Animator* a = _animator.Get()) _hideAll = a->GetBool(_hideAllAnimatorParam);
}

void HUDManager::Update() {
    // While this is set, the bar keeps the last time it was given.
    if (StopUpdatingTimeLabel) return;
    HUDTopBar* bar = _topBar.Get();
    TimeManager* clock = TimeManager::Instance();
    if (bar && clock) bar->SetElapsedTime(clock->LevelElapsedTime());
}

void HUDManager::SetHideAll(bool hide) {
    if (hide != _hideAll)
        if (Animator* a = _animator.Get()) a->SetBool(_hideAllAnimatorParam, hide);
    // Updated even without an animator, since PauseButtonWasPressed depends on it.
    _hideAll = hide;
}

void HUDManager::SetShowTopBar(bool show) {
    if (HUDTopBar* bar = _topBar.Get()) bar->SetHide(!show);
}

void HUDManager::SetDisableInteraction(bool disable) {
    _disableInteraction = disable;
    // The flag above is kept even when there is no event system to switch.
    if (EventSystem* es = _eventSystem.Get()) es->SetEnabled(!disable);
}

void HUDManager::SetPauseResumeInfo(float progress) {
    _pauseResumeInfo = progress;
    Image* image = _pauseResumeImage.Get();
    if (!image) return;
    // The image empties as progress goes from 0 to 1 and is disabled at 1.
    image->SetEnabled(progress < 1.0f);
    image->SetFillAmount(1.0f - progress);
    constexpr float kPi = 3.1415927f;
    // The half sine fades the image in and out again: alpha is 0 at progress 0, about 0.35 at
    // 0.25, and peaks at 0.5 halfway.
    image->SetColor(Color(1.0f, 1.0f, 1.0f, std::sin(progress * kPi) * 0.5f));
}

void HUDManager::PauseButtonWasPressed() {
    if (_hideAll) return;
    // Without a subscriber the press is dropped whole, so the AdManager call below is skipped too.
    if (!PauseButtonWasPressedEvent.HasSubscribers()) return;
    PauseButtonWasPressedEvent.Invoke();
    if (AdManager* ads = AdManager::instance()) ads->ShowYuanSheng();
}

void HUDManager::FinishLevelButtonWasPressed() {
    if (FinishLevelButtonWasPressedEvent.HasSubscribers()) FinishLevelButtonWasPressedEvent.Invoke();
}

void HUDManager::FinishLevelWithAllObjectivesButtonWasPressed() {
    if (FinishLevelWithAllObjectivesButtonWasPressedEvent.HasSubscribers())
        FinishLevelWithAllObjectivesButtonWasPressedEvent.Invoke();
}

}  // namespace zorbin
