#pragma once

#include "engine/core/Component.h"
#include "game/gameplay/GameplayManager.h"

namespace zorbin {

// Would start and stop a recording with the level attempt; with no recorder on this target
// its state handler does nothing and it does not listen.
class GameScreenRecording final : public Component {
public:
    void HandleGameplayManagerDidChangeState(GameplayManager::GameStateEnum /*state*/) {}

    GameplayManager* _gameplayManager = nullptr;
    bool _handlingGameplayManagerStateChanges = false;
};

}  // namespace zorbin
