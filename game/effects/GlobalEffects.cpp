/*
 * Supplies a shared circle emitter and refreshes a random vector for shaders each frame. Awake
 * builds the emitter in code unless one is already assigned, and CirclePS hands it out.
 */
#include "game/effects/GlobalEffects.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/art/ArtMaterials.h"

namespace zorbin {

void GlobalEffects::Awake() {
    if (_circlePS.Get()) return;
    // The pickup burst: a ring of soft dots flying out and fading.
    GameObject& go = GameObject::Create("CirclePS");
    go.GetTransform().SetParent(&GetTransform(), false);
    auto& ps = go.AddComponent<ParticleSystem>();
    auto& s = ps.Settings();
    s.playOnAwake = false;
    s.looping = false;
    // With play on awake, looping and emission all off, the emitter puts out nothing by itself;
    // particles have to be requested.
    s.emissionEnabled = false;
    // World space keeps particles already out in place if this object moves.
    s.simulationSpace = ParticleSimulationSpace::World;
    s.shape = ParticleShapeType::Circle;
    s.radius = 0.1f;
    s.startSpeed = ParticleRange(2.0f, 3.0f);
    s.startLifetime = ParticleRange(0.35f, 0.5f);
    s.startSize = ParticleRange(0.12f, 0.2f);
    s.drag = 3.0f;
    s.maxParticles = 256;
    s.sizeOverLifetimeEnabled = true;
    s.sizeOverLifetime = ParticleCurve::Linear(1.0f, 0.2f);
    s.colorOverLifetimeEnabled = true;
    // White throughout, so only the alpha changes and each particle keeps its start colour as it
    // fades.
    s.colorOverLifetime = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 1, 1, 0)}};
    ps.SetSharedMaterial(ArtMaterials::ParticlesAdditive());
    _circlePS = Handle<ParticleSystem>(&ps);
}

void GlobalEffects::Start() { _random01ID = Shader::PropertyToID("_Random01"); }

void GlobalEffects::Update() {
    // Covers an Update that runs before the id has been looked up.
    if (_random01ID < 0) _random01ID = Shader::PropertyToID("_Random01");
    Shader::SetGlobalVector(_random01ID, {_random.Value(), _random.Value(), _random.Value(), _random.Value()});
}

}  // namespace zorbin
