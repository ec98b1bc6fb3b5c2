#include "game/audio/GameSoundController.h"

#include "game/audio/GameSoundManager.h"
#include "game/audio/MusicManager.h"

namespace zorbin {

void GameSoundController::Awake() {
    _gameSoundManager = Handle<GameSoundManager>(GameSoundManager::Instance());
    _musicManager = Handle<MusicManager>(MusicManager::Instance());
}

void GameSoundController::HandleGameStateDidChangeEvent(int gameState) {
    GameSoundManager* sounds = _gameSoundManager.Get();
    MusicManager* music = _musicManager.Get();
    switch (gameState) {
        case 1:  // Playing
            if (sounds) sounds->ResumeAllSounds();
            break;
        case 3:  // Finished
            if (sounds) {
                sounds->PlayFinishSound();
                sounds->StopFlyingSound();
            }
            if (music) music->FadeToNothing();
            break;
        case 5:  // OutTransition
            if (sounds) sounds->StopFlyingSound();
            if (music) music->FadeToNothing();
            break;
        case 4:  // Paused
            if (sounds) sounds->PauseAllSounds();
            break;
        default:
            break;
    }
}

}  // namespace zorbin
