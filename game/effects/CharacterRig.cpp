#include "game/effects/CharacterRig.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/PlayerSounds.h"
#include "game/effects/CharacterAnimEvents.h"
#include "game/effects/CharacterAnimsController.h"
#include "game/effects/CharacterColorSwitchRotation.h"
#include "game/effects/CharacterColors.h"
#include "game/effects/PlayerMeshController.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

namespace zorbin {

CharacterRig CharacterRig::Build(GameObject& holder, GameObject& player, float radius) {
    CharacterRig rig;
    GameObject& root = GameObject::Create("Zorbin");
    root.GetTransform().SetParent(&holder.GetTransform(), false);
    root.SetLayer(holder.Layer());
    // Inactive while wiring: every part wakes with its references set.
    root.SetActive(false);
    rig.root = &root;
    rig.parts = ZorbinArt::Build(root, radius);

    auto* ground = player.GetComponent<GroundedCheck>();
    auto* body = player.GetComponent<Rigidbody2D>();
    auto* color = player.GetComponent<PlayerColor>();

    rig.animator = &root.AddComponent<Animator>();
    rig.animator->LoadController(kControllerName);

    rig.anims = &root.AddComponent<CharacterAnimsController>();
    rig.anims->_groundCheck = ground;
    rig.anims->_playerJump = player.GetComponent<PlayerJump>();
    rig.anims->_playerRigidBody = body;
    rig.anims->_speedUpPickupPlayerBoost = player.GetComponent<SpeedUpPickupPlayerBoost>();
    rig.anims->_skateGO = rig.parts.skateboard;

    rig.mesh = &root.AddComponent<PlayerMeshController>();
    rig.mesh->_groundCheck = ground;
    rig.mesh->_playerRigidBody = body;

    rig.events = &root.AddComponent<CharacterAnimEvents>();
    rig.events->_playerSounds = player.GetComponent<PlayerSounds>();

    rig.colors = &root.AddComponent<CharacterColors>();
    rig.colors->_redMaterial = ZorbinArt::BodyLook(ZorbinColor::Red);
    rig.colors->_blueMaterial = ZorbinArt::BodyLook(ZorbinColor::Blue);
    rig.colors->_playerColor = color;
    rig.colors->_zorbinMaterial = rig.parts.bodyRenderer->GetMaterial();
    // The palette's colours are the zorbin's as they are: a darker tint would bring the red
    // body close to the deadly blocks for protanopes.
    rig.colors->_colorValue = 1.0f;

    // The whole figure turns, so the spin reads from the feet up.
    rig.spin = &rig.parts.figure->AddComponent<CharacterColorSwitchRotation>();
    rig.spin->_playerColor = color;

    root.SetActive(true);
    return rig;
}

}  // namespace zorbin
