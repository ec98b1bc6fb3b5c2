/*
 * Logs a warning for each debug switch that is on.
 */
#include "game/gameplay/EnvironmentManager.h"

#include "engine/core/Log.h"

namespace zorbin {

void EnvironmentManager::Awake() {
    // The log calls this switch ShowAllBolts, unlike the field.
    if (_showAllSpeedUpPickups) Log::Warning("ShowAllBolts is active.");
    if (_hideAllObjectivePickups) Log::Warning("HideAllObjectivePickups is active.");
    if (_unlockAllPlatforms) Log::Warning("UnlockAllPlatforms is active.");
}

}  // namespace zorbin
