#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class GameSoundManager;
class MusicManager;

// Follows the level's state with the effects: pause and resume them, and end the whoosh and
// the music when the level is finished or left. Music plays on through a pause.
class GameSoundController final : public Component {
public:
    void Awake() override;

    // Subscribed to the gameplay manager's GameStateDidChangeEvent; takes its GameStateEnum
    // value (Playing 1, Finished 3, Paused 4, OutTransition 5; Undefined 0 and Dead 2 do nothing).
    void HandleGameStateDidChangeEvent(int gameState);

private:
    Handle<GameSoundManager> _gameSoundManager;
    Handle<MusicManager> _musicManager;
};

}  // namespace zorbin
