#pragma once

#include "game/art/ZorbinArt.h"

namespace zorbin {

class Animator;
class CharacterAnimEvents;
class CharacterAnimsController;
class CharacterColorSwitchRotation;
class CharacterColors;
class GameObject;
class PlayerMeshController;

// The animated zorbin of the game: the procedural figure under "Zorbin", its animation
// controller ("Zorbin") and the components that drive it from the player, tint it and spin
// it, all wired to the player's parts before they wake.
struct CharacterRig {
    static constexpr const char* kControllerName = "Zorbin";

    GameObject* root = nullptr;
    ZorbinParts parts;
    Animator* animator = nullptr;
    CharacterAnimsController* anims = nullptr;
    PlayerMeshController* mesh = nullptr;
    CharacterAnimEvents* events = nullptr;
    CharacterColors* colors = nullptr;
    CharacterColorSwitchRotation* spin = nullptr;

    // Builds it under `holder` (the player's "Character" object, which the player hides when
    // it dies) for the player object `player`.
    static CharacterRig Build(GameObject& holder, GameObject& player, float radius);
};

}  // namespace zorbin
