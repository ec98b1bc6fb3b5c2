/*
 * Assembles the player's particle effects in code: emitters, their curves, and the components that
 * feed them. Build makes the anchor first, then one helper per effect creates an emitter, wires a
 * component to the player's parts and records both in the rig. Effect objects are kept inactive
 * while they are wired, so their start-up code finds its handles already filled.
 */
#include "game/effects/PlayerParticleRig.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtPalette.h"
#include "game/art/ColorPalette.h"
#include "game/effects/GroundMovementPS.h"
#include "game/effects/LateColorSwitchBoostEffect.h"
#include "game/effects/PlayerColorSwitchEffect.h"
#include "game/effects/PlayerSkateEffect.h"
#include "game/effects/SkatingRunningSwitchEffect.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/LateColorSwitchBoost.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

namespace zorbin {

namespace {

// Behind the zorbin's back, a little above its feet and just behind its body in depth, so the
// stream seems to come out from under it.
constexpr glm::vec3 kAnchorOffset{-0.16f, 0.14f, 0.06f};

// Every emitter here is fed by hand in world space: nothing emits by itself, and particles
// stay where they were left instead of following the zorbin.
ParticleSystem& MakeEmitter(GameObject& go, std::shared_ptr<Material> material, int maxParticles) {
    // Turns off each source of automatic emission, so particles come only from explicit emit
    // calls. The particle limit is a cap per emitter, and callers size it from rate times
    // lifetime.
    auto& ps = go.AddComponent<ParticleSystem>();
    ParticleSystemSettings& st = ps.Settings();
    st.playOnAwake = false;
    st.emissionEnabled = false;
    st.rateOverTime = 0.0f;
    st.shapeEnabled = false;
    st.simulationSpace = ParticleSimulationSpace::World;
    st.maxParticles = maxParticles;
    ps.SetSharedMaterial(std::move(material));
    return ps;
}

ParticleSystem& MakeEmitter(const char* name, std::shared_ptr<Material> material, int maxParticles) {
    return MakeEmitter(GameObject::Create(name), std::move(material), maxParticles);
}

// Works on a clone, because the base particle material is shared with the other emitters and
// setting its colour directly would tint them all.
std::shared_ptr<Material> Tinted(const Color& color, const char* name) {
    auto m = ArtMaterials::Particles()->Clone();
    m->SetName(name);
    m->SetColor(color);
    return m;
}

// Two emitters serve one component, one for the air and one for the ground. At the rates noted
// below they hold about 125 * 0.6 = 75 and 100 * 0.7 = 70 live particles, well under the cap of
// 128.
void BuildSkateStream(PlayerParticleRig& rig, GameObject& player) {
    // 125 a second for 0.6 s in the air; 100 a second for at most 0.7 s on the ground.
    rig.flyingPS = &MakeEmitter("SkateFlyingPS", ArtMaterials::Particles(), 128);
    {
        ParticleSystemSettings& st = rig.flyingPS->Settings();
        st.sizeOverLifetimeEnabled = true;
        st.sizeOverLifetime = {{0.0f, 0.9f}, {0.15f, 1.0f}, {1.0f, 0.15f}};
        st.colorOverLifetimeEnabled = true;
        st.colorOverLifetime = {{0.0f, Color(1, 1, 1, 0.85f)}, {0.5f, Color(1, 1, 1, 0.45f)}, {1.0f, Color(1, 1, 1, 0.0f)}};
    }
    rig.groundPS = &MakeEmitter("SkateGroundPS", ArtMaterials::Particles(), 128);
    {
        ParticleSystemSettings& st = rig.groundPS->Settings();
        st.gravityModifier = 0.25f;  // sparks arc back down a little
        st.drag = 1.5f;
        st.sizeOverLifetimeEnabled = true;
        st.sizeOverLifetime = ParticleCurve::Linear(1.0f, 0.1f);
        st.colorOverLifetimeEnabled = true;
        st.colorOverLifetime = {{0.0f, Color(1, 1, 1, 0.9f)}, {1.0f, Color(1, 1, 1, 0.0f)}};
    }

    GameObject& go = GameObject::Create("PlayerSkateEffect");
    // Inactive until its fields are set; activating it earlier could let the component start with
    // empty handles.
    go.SetActive(false);
    auto& skate = go.AddComponent<PlayerSkateEffect>();
    skate._flyingParticleSystem = rig.flyingPS;
    skate._groundParticleSystem = rig.groundPS;
    skate._playerRigidbody2D = player.GetComponent<Rigidbody2D>();
    // Reads the anchor from the rig, so the anchor must exist before this helper runs.
    skate._anchorTransform = rig.anchor;
    skate._groundedCheck = player.GetComponent<GroundedCheck>();
    skate._playerJump = player.GetComponent<PlayerJump>();
    skate._playerColor = player.GetComponent<PlayerColor>();
    // The palette is read once here, so a later palette change does not reach these two materials.
    skate._blueMaterial = Tinted(ColorPalette::Current().blue, "SkateStreamBlue");
    skate._redMaterial = Tinted(ColorPalette::Current().red, "SkateStreamRed");
    // The zorbin runs at about 8.5 units/s: the stream keeps its colour at that pace (and in an
    // ordinary jump) and turns white only with the speed of a boost or a skate.
    skate._colorSpeedOffset = -9.0f;
    skate._colorSpeedMul = 0.25f;
    go.SetActive(true);
    rig.skate = &skate;

    // A teleport to a checkpoint is no path: the next step must not spread particles along it.
    if (auto* controller = player.GetComponent<PlayerController>())
        skate._teleportSubscription = controller->PlayerDidTeleportEvent.Add(skate, [&skate] { skate.ResetPath(); });
}

// Unlike the other effects, emitter and component share one object, because GroundMovementPS looks
// for its ParticleSystem on its own object in Awake. The emitter therefore has to be added before
// the object is activated.
void BuildDust(PlayerParticleRig& rig, GameObject& player) {
    GameObject& go = GameObject::Create("GroundMovementPS");
    go.SetActive(false);
    // With steps of 0.02 s, 0.7 s of dust is 35 particles, which leaves room under the cap of 48.
    rig.dustPS = &MakeEmitter(go, ArtMaterials::Particles(), 48);  // one a step for 0.7 s
    ParticleSystemSettings& st = rig.dustPS->Settings();
    // The component asks for size 1; the curve keeps the puffs small, growing as they thin.
    st.sizeOverLifetimeEnabled = true;
    // Multiplies the start size of 1, so a puff grows from 0.12 to 0.4 units.
    st.sizeOverLifetime = ParticleCurve::Linear(0.12f, 0.4f);
    st.colorOverLifetimeEnabled = true;
    const Color pale = ArtPalette::kNeutralTop;
    st.colorOverLifetime = {{0.0f, Color(pale.r, pale.g, pale.b, 0.35f)}, {1.0f, Color(pale.r, pale.g, pale.b, 0.0f)}};
    rig.groundMovement = &go.AddComponent<GroundMovementPS>();
    rig.groundMovement->_groundCheck = player.GetComponent<GroundedCheck>();
    go.SetActive(true);
}

// The emitter is a separate object from the component, which reaches it through a handle and gets
// the player's transform to place the puff.
void BuildSkatingSwitch(PlayerParticleRig& rig, GameObject& player) {
    rig.switchToRunningPS = &MakeEmitter("SwitchToRunningPS", ArtMaterials::Particles(), 4);
    ParticleSystemSettings& st = rig.switchToRunningPS->Settings();
    st.sizeOverLifetimeEnabled = true;
    // Grows quickly at first, from 0.35 to 0.8 of the start size in the first 30 % of its life,
    // then slowly to full size while it fades.
    st.sizeOverLifetime = {{0.0f, 0.35f}, {0.3f, 0.8f}, {1.0f, 1.0f}};
    st.colorOverLifetimeEnabled = true;
    st.colorOverLifetime = {{0.0f, Color(1, 1, 1, 0.55f)}, {1.0f, Color(1, 1, 1, 0.0f)}};

    GameObject& go = GameObject::Create("SkatingRunningSwitchEffect");
    go.SetActive(false);
    auto& effect = go.AddComponent<SkatingRunningSwitchEffect>();
    effect._speedUpPickupPlayerBoost = player.GetComponent<SpeedUpPickupPlayerBoost>();
    effect._switchToRunningPS = rig.switchToRunningPS;
    effect._playerTransform = &player.GetTransform();
    go.SetActive(true);
    rig.skatingSwitch = &effect;
}

// If the player lacks a PlayerColor or a Rigidbody2D, the handle stays empty and the effect emits
// nothing.
void BuildColorSwitch(PlayerParticleRig& rig, GameObject& player) {
    // Each puff lives 0.5 s by default, so 8 slots allow up to 16 switches a second before the cap
    // is reached.
    rig.colorSwitchPS = &MakeEmitter("ColorSwitchPS", ArtMaterials::Particles(), 8);
    ParticleSystemSettings& st = rig.colorSwitchPS->Settings();
    st.sizeOverLifetimeEnabled = true;
    // Scales the component's default size of 3: the puff opens at 0.45 units, reaches 1.05 at 40 %
    // of its life and ends at 1.35.
    st.sizeOverLifetime = {{0.0f, 0.15f}, {0.4f, 0.35f}, {1.0f, 0.45f}};
    st.colorOverLifetimeEnabled = true;
    st.colorOverLifetime = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 1, 1, 0)}};

    GameObject& go = GameObject::Create("PlayerColorSwitchEffect");
    // PlayerColorSwitchEffect subscribes in Awake and doesn't try again, so its colour handle must
    // be set before activation.
    go.SetActive(false);
    auto& effect = go.AddComponent<PlayerColorSwitchEffect>();
    effect._playerColor = player.GetComponent<PlayerColor>();
    effect._switchPS = rig.colorSwitchPS;
    effect._playerRigidbody2D = player.GetComponent<Rigidbody2D>();
    go.SetActive(true);
    rig.colorSwitch = &effect;
}

void BuildBoostBurst(PlayerParticleRig& rig, GameObject& player) {
    // A burst emits on every third step; 0.2 s at 0.02 s a step is 10 or 11 steps, so 4 particles.
    // The cap of 16 holds four overlapping bursts.
    rig.boostPS = &MakeEmitter("LateColorSwitchBoostPS", ArtMaterials::ParticlesAdditive(), 16);
    ParticleSystemSettings& st = rig.boostPS->Settings();
    st.sizeOverLifetimeEnabled = true;
    // With the default size of 4 a particle swells from 0.2 to 0.88 units in the first 15 % of its
    // life, then to 1.2.
    st.sizeOverLifetime = {{0.0f, 0.05f}, {0.15f, 0.22f}, {1.0f, 0.3f}};
    st.colorOverLifetimeEnabled = true;
    st.colorOverLifetime = {{0.0f, Color(1.0f, 0.97f, 0.8f, 1)}, {0.3f, Color(1.0f, 0.9f, 0.55f, 0.8f)},
                            {1.0f, Color(1.0f, 0.8f, 0.3f, 0.0f)}};

    GameObject& go = GameObject::Create("LateColorSwitchBoostEffect");
    go.SetActive(false);
    auto& effect = go.AddComponent<LateColorSwitchBoostEffect>();
    effect._particleSystem = rig.boostPS;
    effect._lateColorSwitchBoost = player.GetComponent<LateColorSwitchBoost>();
    // The burst is placed from the body's position and velocity, so without a body the routine
    // still runs its time but emits nothing.
    effect._playerRigidbody2D = player.GetComponent<Rigidbody2D>();
    go.SetActive(true);
    rig.boost = &effect;
}

}  // namespace

// The player must already carry the components the helpers look up, since each is fetched once
// here and not searched for again.
PlayerParticleRig PlayerParticleRig::Build(GameObject& player) {
    // Returned by value, so nothing built here may keep the address of this local; the helpers
    // store pointers to the created objects instead.
    PlayerParticleRig rig;
    GameObject& anchor = GameObject::Create("SkateParticlesAnchor");
    // Parented to the player so the offset follows it. The local position is set after parenting,
    // so it is measured in the player's frame.
    anchor.GetTransform().SetParent(&player.GetTransform(), false);
    anchor.GetTransform().SetLocalPosition(kAnchorOffset);
    rig.anchor = &anchor.GetTransform();

    BuildSkateStream(rig, player);
    BuildDust(rig, player);
    BuildSkatingSwitch(rig, player);
    BuildColorSwitch(rig, player);
    BuildBoostBurst(rig, player);
    return rig;
}

}  // namespace zorbin
