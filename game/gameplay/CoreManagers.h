#pragma once

#include "engine/core/Object.h"
#include "game/core/Singleton.h"

namespace zorbin {

class HUDManager;
class PauseManager;

// Where the game scene's components find the HUD and the pause.
class CoreManagers final : public Singleton<CoreManagers> {
public:
    Handle<PauseManager> _pauseManager;
    Handle<HUDManager> _HUDManager;
};

}  // namespace zorbin
