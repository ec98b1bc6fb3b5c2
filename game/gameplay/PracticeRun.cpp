/*
 * Starts a practice attempt at the checkpoint where the best run took a chosen split. The split's
 * time is turned into an index in the run's path, and the position there picks the nearest
 * checkpoint in the scene. That checkpoint is registered, the player is teleported to it and the
 * camera is reset. Without a usable split or any checkpoint, the player stays at the level's
 * start.
 */
#include "game/gameplay/PracticeRun.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameScenesManager.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/GameCameraFollow.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/PlayModeSetup.h"
#include "game/gameplay/PlayerController.h"

namespace zorbin {

std::optional<glm::vec2> PracticeRun::SplitPosition(const RunRecord& run, int split) {
    if (split < 0 || static_cast<std::size_t>(split) >= run.splits.size() || run.path.empty() || run.stepDelta <= 0.0f)
        return std::nullopt;
    // The split is the level clock at the step that touched the checkpoint.
    const long step = std::lround(run.splits[static_cast<std::size_t>(split)] / run.stepDelta) - 1;
    // The path's first entry is the position after step one, hence the minus one above: a split at
    // 1.0 with a step of 0.02 is step 50, entry 49. Times outside the path are clamped to its
    // ends.
    const std::size_t last = run.path.size() - 1;
    const std::size_t i = step < 0 ? 0 : (static_cast<std::size_t>(step) > last ? last : static_cast<std::size_t>(step));
    return run.path[i];
}

void PracticeRun::StartAtCheckpoint() {
    const RunRecord* run = PlayModeSetup::Run();
    const auto at = run ? SplitPosition(*run, PlayModeSetup::PracticeCheckpoint()) : std::nullopt;
    if (!at) {
        Log::Warning("PracticeRun: the best run has no checkpoint " + std::to_string(PlayModeSetup::PracticeCheckpoint()) +
                     "; practice starts at the level's start");
        return;
    }
    std::vector<Checkpoint*> checkpoints;
    FindObjectsOfType<Checkpoint>(checkpoints);
    Checkpoint* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Checkpoint* cp : checkpoints) {
        const glm::vec3 p = cp->GetTransform().Position();
        // Squared distance is enough to rank them; on a tie the first one found stays.
        const float d = (p.x - at->x) * (p.x - at->x) + (p.y - at->y) * (p.y - at->y);
        if (d < best) {
            best = d;
            nearest = cp;
        }
    }
    if (!nearest) return;
    _checkpoint = Handle<Checkpoint>(nearest);
    // Registered before the teleport, so a death from here on respawns at this checkpoint.
    if (CheckpointManager* cps = CheckpointManager::Instance()) cps->SetLastCheckpoint(*nearest);
    MainGameParts* parts = MainGameParts::Instance();
    if (PlayerController* player = parts ? parts->_playerController.Get() : nullptr)
        player->TeleportToPosition(nearest->GetTransform().Position(), nearest->_zorbinColor);
    // Follows the teleport, which has moved the body by now.
    if (GameCameraFollow* cam = parts ? parts->_gameCameraFollow.Get() : nullptr) cam->ResetCameraPos();
}

void PracticeRun::Update() {
    const GameplayManager* gm = FindObjectOfType<GameplayManager>();
    // The restart key is ignored unless the attempt is in play.
    if (!gm || gm->GameState() != GameplayManager::GameStateEnum::Playing) return;
    // Instant: no fade, the level is built again at the checkpoint.
    if (Input::GetButtonDown("Restart1")) GameScenesManager::LoadScene(GameScenesManager::ActiveSceneName());
}

}  // namespace zorbin
