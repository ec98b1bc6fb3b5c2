/*
 * Gives scene components one shared place to look up common objects through the singleton. The
 * members are handles, so a user should test what Get() returns before using it. Forward
 * declarations suffice here; code that calls into a part includes that part's own header.
 */
#pragma once

#include "engine/core/Object.h"
#include "game/core/Singleton.h"

namespace zorbin {

class Camera;
class DeathEffect;
class FinishEffect;
class GameCameraFollow;
class MainEffect;
class PlayerController;
class Rigidbody2D;
class Screenshake;
class TweenPosition;

// Where the game scene's components find the player, the camera and the presentations.
class MainGameParts final : public Singleton<MainGameParts> {
public:
    Handle<PlayerController> _playerController;
    Handle<Rigidbody2D> _playerRigidbody2D;
    Handle<GameCameraFollow> _gameCameraFollow;
    Handle<TweenPosition> _gameCameraTweenPosition;
    Handle<Camera> _mainCamera;
    Handle<MainEffect> _mainCameraMainEffect;
    Handle<DeathEffect> _deathEffect;
    Handle<FinishEffect> _finishEffect;
    Handle<Screenshake> _mainCameraScreenshake;
};

}  // namespace zorbin
