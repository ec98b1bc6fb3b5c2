#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/Singleton.h"
#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

class LevelFinish;

// A level's description for the shared game scene: start, start colour, finish line,
// scenery family and three debug switches.
class EnvironmentManager final : public Singleton<EnvironmentManager> {
public:
    enum class EnvironmentTypeEnum : int32_t { Ocean = 0, Jungle = 1 };

    void Awake() override;

    bool _showAllSpeedUpPickups = false;
    bool _hideAllObjectivePickups = false;
    bool _unlockAllPlatforms = false;
    ZorbinColor _playerStartColor = ZorbinColor::Blue;
    Handle<LevelFinish> _levelFinish;
    Transform* _playerStart = nullptr;
    EnvironmentTypeEnum _environmentType = EnvironmentTypeEnum::Ocean;
    // Of what plays (platforms, pickups, checkpoints, finish, start, seed): a run recorded on
    // other content does not fit this level.
    uint32_t _contentHash = 0;
};

}  // namespace zorbin
