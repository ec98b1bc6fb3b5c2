#pragma once

namespace zorbin {

class GameObject;
class GroundMovementPS;
class LateColorSwitchBoostEffect;
class ParticleSystem;
class PlayerColorSwitchEffect;
class PlayerSkateEffect;
class SkatingRunningSwitchEffect;
class Transform;

// The zorbin's hand-emitted particles: the colour stream, the dust at its feet, the puff when
// skating ends, the colour-switch puff and the late-switch boost burst, with their emitters.
struct PlayerParticleRig final {
    Transform* anchor = nullptr;
    PlayerSkateEffect* skate = nullptr;
    ParticleSystem* flyingPS = nullptr;
    ParticleSystem* groundPS = nullptr;
    GroundMovementPS* groundMovement = nullptr;
    ParticleSystem* dustPS = nullptr;
    SkatingRunningSwitchEffect* skatingSwitch = nullptr;
    ParticleSystem* switchToRunningPS = nullptr;
    PlayerColorSwitchEffect* colorSwitch = nullptr;
    ParticleSystem* colorSwitchPS = nullptr;
    LateColorSwitchBoostEffect* boost = nullptr;
    ParticleSystem* boostPS = nullptr;

    // Builds the rig in the active scene around the player built by PlayerPrefab.
    static PlayerParticleRig Build(GameObject& player);
};

}  // namespace zorbin
