#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/gameplay/GameplayManager.h"

namespace zorbin {

class GameSoundManager;
class MusicManager;

// Follows the level's state with the effects: pause and resume them, and end the whoosh and
// the music when the level is finished or left. Music plays on through a pause.
class GameSoundController final : public Component {
public:
    void Awake() override;

    void HandleGameStateDidChangeEvent(GameplayManager::GameStateEnum gameState);

    GameplayManager* _gameplayManager = nullptr;

private:
    Handle<GameSoundManager> _gameSoundManager;
    Handle<MusicManager> _musicManager;
    Subscription _subscription;
};

}  // namespace zorbin
