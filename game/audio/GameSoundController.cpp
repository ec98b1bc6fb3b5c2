/*
 * Turns changes of the level's state into calls on the effects and music managers. Both managers
 * and the subscription are set up in Awake, and from then on the event drives everything.
 */
#include "game/audio/GameSoundController.h"

#include "game/audio/GameSoundManager.h"
#include "game/audio/MusicManager.h"

namespace zorbin {

void GameSoundController::Awake() {
    // Looked up once, so a manager created after this point is not picked up.
    _gameSoundManager = Handle<GameSoundManager>(GameSoundManager::Instance());
    _musicManager = Handle<MusicManager>(MusicManager::Instance());
    // The gameplay manager has to be assigned before Awake, or no state change is ever heard.
    if (_gameplayManager) {
        _subscription = _gameplayManager->GameStateDidChangeEvent.Add(
            *this, [this](GameplayManager::GameStateEnum state) { HandleGameStateDidChangeEvent(state); });
    }
}

void GameSoundController::HandleGameStateDidChangeEvent(GameplayManager::GameStateEnum gameState) {
    using State = GameplayManager::GameStateEnum;
    GameSoundManager* sounds = _gameSoundManager.Get();
    MusicManager* music = _musicManager.Get();
    switch (gameState) {
        case State::Playing:
            // Runs on every change to Playing, not just on the way out of a pause.
            if (sounds) sounds->ResumeAllSounds();
            break;
        case State::Finished:
            if (sounds) {
                sounds->PlayFinishSound();
                sounds->StopFlyingSound();
            }
            if (music) music->FadeToNothing();
            break;
        case State::OutTransition:
            if (sounds) sounds->StopFlyingSound();
            if (music) music->FadeToNothing();
            break;
        case State::Paused:
            if (sounds) sounds->PauseAllSounds();
            break;
        case State::Undefined:
        // Death changes nothing here: effects and music carry on.
        case State::Dead:
            break;
    }
}

}  // namespace zorbin
