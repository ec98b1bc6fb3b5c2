#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/render/Color32.h"
#include "engine/render/ParticleCurve.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderVertex.h"

namespace zorbin {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Point, Sphere, Hemisphere, Circle, Cone, Box };

// A value drawn uniformly from [min, max] for each new particle.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float v) : min(v), max(v) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// Emitter settings. The defaults are those of a freshly made emitter in the scene tools
// the levels were authored with, so scenes only state what they change.
struct ParticleSystemSettings {
    // Main.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    ParticleRange startRotation{0.0f};    // degrees about the view axis
    ParticleRange angularVelocity{0.0f};  // degrees per second
    Color startColor = Color::White();
    // When set, each particle's colour is a random mix of startColor and startColor2.
    bool randomBetweenColors = false;
    Color startColor2 = Color::White();
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    // Fraction of velocity lost per second.
    float drag = 0.0f;

    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    float rateOverDistance = 0.0f;

    // Shape (where particles start and which way they go).
    bool shapeEnabled = true;
    ParticleShapeType shape = ParticleShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // cone half-angle, degrees
    glm::vec3 boxSize{1.0f};
    bool randomizeDirection = false;

    // Over the particle's life.
    bool sizeOverLifetimeEnabled = false;
    ParticleCurve sizeOverLifetime;
    bool colorOverLifetimeEnabled = false;
    ParticleGradient colorOverLifetime;
};

// Emits and simulates particles and draws them as camera-facing quads; every emitter
// sharing a material goes out in one draw call. Particles advance once per rendered frame
// in game time (or real time when set), before the cameras render.
class ParticleSystem final : public Renderer {
public:
    // Start values for Emit; a value not set comes from the settings (and the shape).
    struct EmitParams {
        glm::vec3 position{0.0f};  // in the emitter's simulation space
        bool hasPosition = false;
        bool applyShapeToPosition = false;
        glm::vec3 velocity{0.0f};
        bool hasVelocity = false;
        float startSize = 1.0f;
        bool hasStartSize = false;
        float startLifetime = 1.0f;
        bool hasStartLifetime = false;
        Color32 startColor{255, 255, 255, 255};
        bool hasStartColor = false;
        float rotation = 0.0f;  // degrees
        bool hasRotation = false;
        float angularVelocity = 0.0f;
        bool hasAngularVelocity = false;
        // The axis `rotation` turns about; billboards only use which way it points along the
        // view (the default, (0, 0, -1), points back at a camera looking along +z).
        glm::vec3 axisOfRotation{0.0f, 0.0f, -1.0f};

        void SetPosition(const glm::vec3& p) { position = p; hasPosition = true; }
        void SetVelocity(const glm::vec3& v) { velocity = v; hasVelocity = true; }
        void SetStartSize(float s) { startSize = s; hasStartSize = true; }
        void SetStartLifetime(float l) { startLifetime = l; hasStartLifetime = true; }
        void SetStartColor(const Color32& c) { startColor = c; hasStartColor = true; }
        void SetStartColor(const Color& c) { SetStartColor(Color32::FromColor(c)); }
        void SetRotation(float degrees) { rotation = degrees; hasRotation = true; }
        void SetAngularVelocity(float degreesPerSecond) { angularVelocity = degreesPerSecond; hasAngularVelocity = true; }
        void SetAxisOfRotation(const glm::vec3& axis) { axisOfRotation = axis; }
        void ResetPosition() { hasPosition = false; }
        void ResetVelocity() { hasVelocity = false; }
    };

    struct Particle {
        glm::vec3 position{0.0f};  // simulation space
        glm::vec3 velocity{0.0f};
        float startSize = 1.0f;
        float remainingLifetime = 1.0f;
        float startLifetime = 1.0f;
        float rotation = 0.0f;
        float angularVelocity = 0.0f;
        float spin = 1.0f;  // -1 when the axis of rotation points away from the camera
        Color32 startColor{};
    };

    ParticleSystemSettings& Settings() { return _settings; }
    const ParticleSystemSettings& Settings() const { return _settings; }

    void Play();
    // Stops emitting; existing particles live out their lives unless `clear`.
    void Stop(bool clear = false);
    void Pause() { _paused = true; }
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    bool IsEmitting() const { return _playing && _settings.emissionEnabled; }
    void SetEmissionEnabled(bool on) { _settings.emissionEnabled = on; }
    bool EmissionEnabled() const { return _settings.emissionEnabled; }

    // Emits now (playing or not); particles beyond the maximum are dropped.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    std::span<const Particle> Particles() const { return _particles; }
    std::span<Particle> MutableParticles() { return _particles; }

    void SetSeed(uint32_t seed) { _random.InitState(seed); }
    // Advances by `dt` seconds (the renderer calls Simulate() once per frame).
    void Simulate(float dt);
    void Simulate();
    // Shared by all emitters; gravityModifier scales it.
    static void SetGravity(const glm::vec3& g);
    static glm::vec3 Gravity();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ParticleSystem() override;

protected:
    void CollectDraws(DrawList& list, const Camera& camera) override;
    Bounds ComputeWorldBounds() override;
    // The particles move on their own.
    bool BoundsAnnounced() override { return false; }

private:
    void EmitOne(const EmitParams* params);
    void EnsureCapacity();
    void ShapeSample(glm::vec3& offset, glm::vec3& direction);
    float Pick(const ParticleRange& r);

    ParticleSystemSettings _settings;
    std::vector<Particle> _particles;
    std::vector<RenderVertex> _quads;
    std::vector<uint32_t> _quadIndices;
    int _capacity = 0;
    Random _random{1};
    bool _playing = false;
    bool _paused = false;
    bool _registered = false;
    float _time = 0.0f;
    float _emitAccumulator = 0.0f;
    glm::vec3 _lastEmitterPosition{0.0f};
    bool _hasLastPosition = false;
    Bounds _bounds;
};

}  // namespace zorbin
