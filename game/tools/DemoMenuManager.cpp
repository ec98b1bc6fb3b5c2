/*
 * Start picks the reset manager for the stand's type, restores normal time and fills the best-time
 * label. The two buttons set progress up through ToolProgress before they load a level, so the
 * level opens on the prepared state. The best time comes from the player's record or, failing
 * that, from the preference store.
 */
#include "game/tools/DemoMenuManager.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/core/MainGameSceneLoader.h"
#include "game/data/GameDataManager.h"
#include "game/tools/DemoManager.h"
#include "game/tools/MobileDemoManager.h"
#include "game/tools/ToolProgress.h"

namespace zorbin {

void DemoMenuManager::Start() {
    if (_demoType == DemoTypeEnum::Mobile)
        MobileDemoManager::TouchInstance();
    else
        DemoManager::TouchInstance();
    // _hideCursor: the desktop window's cursor is the backend's; a stand hides it there.
    Time::SetTargetFrameRate(60);
    // Time scale is global, so a pause or slow motion from before would otherwise carry into the
    // menu.
    Time::SetTimeScale(1.0f);
    ShowPrevBestTime();
}

// A finished record of 45.5 is shown and stored; one of 95 is over the limit, so the stored time
// is used, and with none the label is disabled.
void DemoMenuManager::ShowPrevBestTime() {
    if (!_prevBestTimeText) return;
    PreferenceStore& prefs = PreferenceStore::Shared();
    const LevelDynamicData record =
        GameDataManager::Instance()->LevelDynamicDataForCurrentPlayer(kCompetitionWorldNum, kCompetitionLevelNum);
    if (record.IsFinished() && record.Time() < kShownBestTimeLimit) {
        _prevBestTimeText->SetText(PrevBestTimeText(record.Time()));
        // Storing the time keeps it available once the level's record no longer counts as
        // finished.
        prefs.SetFloat(kPrevBestTimeKey, record.Time());
    } else if (prefs.HasKey(kPrevBestTimeKey)) {
        _prevBestTimeText->SetText(PrevBestTimeText(prefs.GetFloat(kPrevBestTimeKey)));
    } else {
        _prevBestTimeText->SetEnabled(false);
    }
}

std::string DemoMenuManager::PrevBestTimeText(float seconds) {
    char time[32];
    // The width of six includes the point and three decimals, so 7.5 becomes "07.500" and 62.25
    // becomes "62.250".
    std::snprintf(time, sizeof time, "%06.3f", static_cast<double>(seconds));
    return std::string(kPrevBestTimeCaption) + "\n" + time;
}

void DemoMenuManager::TrainingButtonPressed() {
    if (_animator) _animator->SetTrigger("FadeOut");
    ToolProgress::Reset();
    MainGameSceneLoader::Instance()->LoadMainGameScene(0, 0, kTransitionDuration);
}

void DemoMenuManager::CompetitionButtonPressed() {
    ToolProgress::FinishWorlds(1, true);
    if (_animator) _animator->SetTrigger("FadeOut");
    MainGameSceneLoader::Instance()->LoadMainGameScene(kCompetitionWorldNum, kCompetitionLevelNum, kTransitionDuration);
}

}  // namespace zorbin
