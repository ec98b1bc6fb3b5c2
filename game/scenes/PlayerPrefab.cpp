/*
 * Assembles the playable character on an empty root object: a dynamic circle body, a child object
 * for the character, and the gameplay components. Register stores the builder under a name, and
 * instantiating that name runs it on a new root. The order in which components are added matters,
 * since their physics steps follow it.
 */
#include "game/scenes/PlayerPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/audio/PlayerSounds.h"
#include "game/gameplay/AreaDetector.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/LateColorSwitchBoost.h"
#include "game/gameplay/PlayerAutoSwitch.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

namespace zorbin {

void PlayerPrefab::Build(GameObject& root) {
    root.SetName(kName);
    root.SetTag("Player");
    root.SetLayer(GameLayers::kPlayer);

    auto& body = root.AddComponent<Rigidbody2D>();
    // Keeps the circle from rolling, which would turn the child object along with the root.
    body.SetFreezeRotation(true);
    body.SetGravityScale(kGravityScale);
    // Continuous detection stops a fast body from passing through thin ground between two steps.
    body.SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    // The origin is at the zorbin's feet: the ground cast starts there.
    auto& collider = root.AddComponent<CircleCollider2D>();
    collider.SetRadius(kRadius);
    // Raising the centre by one radius puts the lowest point at y = 0 and the top at 0.5.
    collider.SetOffset({0.0f, kRadius});
    collider.SetFriction(0.0f);  // the movement applies its own per-step friction
    // Mass follows from area: pi times 0.25 squared is about 0.196, and times 0.4 gives about
    // 0.079.
    collider.SetDensity(kDensity);

    GameObject& character = GameObject::Create("Character");
    character.GetTransform().SetParent(&root.GetTransform(), false);

    auto& controller = root.AddComponent<PlayerController>();
    controller._character = &character;
    root.AddComponent<PlayerJump>();
    root.AddComponent<PlayerMovement>();
    root.AddComponent<PlayerColor>();
    auto& ground = root.AddComponent<GroundedCheck>();
    ground._groundLayerMask = GameLayers::Mask(GameLayers::kGround);
    auto& areas = root.AddComponent<AreaDetector>();
    areas._areaAffectorLayerMask = GameLayers::Mask(GameLayers::kArea);
    controller._areaDetector = &areas;
    root.AddComponent<LateColorSwitchBoost>();
    root.AddComponent<SpeedUpPickupPlayerBoost>();
    root.AddComponent<PlayerAutoSwitch>()._autoSwitchGateLayerMask = GameLayers::Mask(GameLayers::kSwitchGate);
    root.AddComponent<PlayerSounds>();
}

void PlayerPrefab::Register() { Prefab::Register(kName, [](GameObject& root) { Build(root); }); }

}  // namespace zorbin
