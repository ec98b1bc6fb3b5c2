/*
 * Start resolves the managers into handles and launches an endless coroutine that polls the
 * player's position. When the region differs from the last one, the coroutine applies its speed
 * and text, then calls the HandleRegionChange hook for the subclass.
 */
#include "game/tutorial/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/Check.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TimeManager.h"
#include "game/tutorial/RangeRegionManager.h"
#include "game/tutorial/TextTutorialRegion.h"
#include "game/tutorial/TutorialHUDManager.h"

namespace zorbin {

void Tutorial::Start() {
    Check::Null(_rangeRegionManager);
    _tutorialHUDManager = TutorialHUDManager::Instance();
    if (CoreManagers* core = CoreManagers::Instance()) _HUDManager = core->_HUDManager;
    if (MainGameParts* parts = MainGameParts::Instance())
        _player = parts->_playerController;
    _timeManager = TimeManager::Instance();
    StartCoroutine(CheckRegions());
}

void Tutorial::HandleRegionChange(TutorialRegion*) {}

Routine Tutorial::CheckRegions() {
    double start = Time::RealtimeSinceStartupAsDouble();
    for (;;) {
        co_await WaitForEndOfFrame();
        if (Time::RealtimeSinceStartupAsDouble() - start < kCheckInterval) continue;
        // Restarted from now rather than advanced by the interval, so a long frame causes no burst
        // of catch-up checks.
        start = Time::RealtimeSinceStartupAsDouble();
        const RangeRegionManager* regions = _rangeRegionManager.Get();
        const PlayerController* player = _player.Get();
        if (!regions || !player) continue;
        TutorialRegion* region = regions->RangeRegionForPosition(player->GetTransform().Position());
        // Null matches null, so walking outside all regions triggers nothing.
        if (region == _lastRegion.Get()) continue;
        ChangeRegion(region);
        HandleRegionChange(region);
        // Stored last, so LastRegion() still gives the previous region while the hook runs.
        _lastRegion = region;
    }
}

void Tutorial::ChangeRegion(TutorialRegion* region) {
    if (TimeManager* time = _timeManager.Get()) time->TweenToTimeScale(region ? region->_timeScale : 1.0f);
    TutorialHUDManager* hud = _tutorialHUDManager.Get();
    if (!hud) return;
    // The cast gives null for no region and for a plain one; both clear the hint.
    const auto* text = dynamic_cast<const TextTutorialRegion*>(region);
    hud->PresentText(text ? text->LocalizedText() : std::string());
}

}  // namespace zorbin
