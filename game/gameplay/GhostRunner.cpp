/*
 * Replays the best run on this object, one stored path point per physics step, and reports time
 * differences against it. Start fetches the best run of the ranked board and passes it to Follow,
 * which checks that it fits, stores it in _run and subscribes to the recorder and the game state.
 * After that, events drive the work: step counts move the ghost, while checkpoints and the finish
 * go out through SplitEvent.
 */
#include "game/localization/LocalizationManager.h"
#include "game/gameplay/GhostRunner.h"

#include <cmath>
#include <cstdio>

#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalSettings.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/PlayModeSetup.h"
#include "game/gameplay/RunRecorder.h"
#include "game/gameplay/TimeManager.h"
#include "game/services/LocalGameService.h"

namespace zorbin {

void GhostRunner::Start() {
    GameplayManager* gm = FindObjectOfType<GameplayManager>();
    LocalGameService* service = LocalGameService::Instance();
    // Practice starts elsewhere on the clock and a watched run is the best run itself.
    if (!gm || !service || gm->IsTutorial() || !PlayModeSetup::Ranked()) return;
    const std::string board = gm->LeaderboardID();
    if (board.empty()) return;
    if (auto best = service->BestRun(board)) Follow(*best, LocalSettings::Ghost());
}

bool GhostRunner::Follow(const RunRecord& run, bool show) {
    const EnvironmentManager* env = EnvironmentManager::Instance();
    const std::uint32_t hash = env ? env->_contentHash : 0;
    // The path is indexed by step number, so a run recorded at another step length would show the
    // ghost at the wrong moment. OnStep also relies on the path not being empty, as it computes
    // size() - 1.
    if (!run.Matches(RunRecord::kSimulationVersion, hash) || run.stepDelta != Time::FixedDeltaTime() || run.path.empty()) {
        Log::Info("GhostRunner: the best run was recorded by simulation " + std::to_string(run.simulation) +
                  " on level content " + std::to_string(run.levelHash) + " at a step of " +
                  std::to_string(run.stepDelta) + " s; this is simulation " +
                  std::to_string(RunRecord::kSimulationVersion) + " on " + std::to_string(hash) +
                  ": no ghost or splits");
        return false;
    }
    // Stored before the subscriptions below, because their callbacks dereference _run without
    // testing it.
    _run = run;
    RunRecorder* recorder = RunRecorder::Instance();
    if (!recorder) return false;
    _step = recorder->StepRecordedEvent.Add(*this, [this](int steps) { OnStep(steps); });
    _checkpoint = recorder->CheckpointReachedEvent.Add(*this, [this](int index, float time) {
        // A checkpoint for which the best run has no split raises nothing.
        if (index < static_cast<int>(_run->splits.size())) SplitEvent.Invoke(index, time, _run->splits[index]);
    });
    if (GameplayManager* gm = FindObjectOfType<GameplayManager>())
        _gameState = gm->GameStateDidChangeEvent.Add(*this, [this](GameplayManager::GameStateEnum s) {
            if (s != GameplayManager::GameStateEnum::Finished) return;
            const TimeManager* tm = TimeManager::Instance();
            SplitEvent.Invoke(-1, tm ? tm->LevelElapsedTime() : 0.0f, _run->finishTime);
        });
    _visible = show;
    SetVisualsActive(show);
    // If steps were already counted, the ghost is placed now instead of waiting for the next step.
    if (show && recorder->Steps() > 0) OnStep(recorder->Steps());
    return true;
}

std::string GhostRunner::DifferenceText(float difference) {
    // Rounding comes before the sign is chosen: -0.004 becomes 0 hundredths and prints "+0.00",
    // while 1.05 becomes 105 and prints "+1.05".
    const long hundredths = std::lround(std::fabs(difference) * 100.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%c%ld.%02ld", difference < 0.0f && hundredths > 0 ? '-' : '+', hundredths / 100,
                  hundredths % 100);
    return text;
}

std::string GhostRunner::SplitsSummary(const std::vector<float>& splits, float finishTime) const {
    if (!_run) return {};
    std::string out;
    // Stops at the shorter list: three splits against two give two differences, followed by the
    // finish.
    for (std::size_t i = 0; i < splits.size() && i < _run->splits.size(); ++i)
        out += (out.empty() ? "" : "   ") + DifferenceText(splits[i] - _run->splits[i]);
    return out + (out.empty() ? "" : "   ") + LocalizationManager::LocalizedString("SplitFinish") + " " +
           DifferenceText(finishTime - _run->finishTime);
}

// Only the look goes away; _run and the subscriptions stay, so splits are still reported.
void GhostRunner::Hide() {
    _visible = false;
    SetVisualsActive(false);
}

// Steps count from 1, so step 1 reads path[0]; with 300 points, step 301 and later read path[299].
// A count of 0 would wrap to a huge index and pick the last point, which the Steps() > 0 test in
// Follow keeps out.
void GhostRunner::OnStep(int steps) {
    if (!_visible) return;
    // Past the end of the best run the ghost waits at its finish.
    const std::size_t i = static_cast<std::size_t>(steps - 1) < _run->path.size() ? static_cast<std::size_t>(steps - 1)
                                                                                     : _run->path.size() - 1;
    Transform& t = GetTransform();
    // The path supplies x and y; the ghost keeps its own depth.
    t.SetPosition({_run->path[i], t.Position().z});
}

void GhostRunner::SetVisualsActive(bool active) {
    Transform& t = GetTransform();
    // Switches the children rather than this object, which carries the component.
    for (int i = 0; i < t.ChildCount(); ++i) t.GetChild(i)->GetGameObject().SetActive(active);
}

}  // namespace zorbin
