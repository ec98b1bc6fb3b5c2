/*
 * Spawns, ages and draws particles. While enabled, a system is registered with RenderSystem;
 * Simulate emits through EmitOne, moves and retires the live particles and stores a world box, and
 * CollectDraws turns the survivors into quads facing the given camera. EnsureCapacity sizes the
 * particle, vertex and index arrays together and must run before quads are written. Positions are
 * held in local or world space as the settings say, so the steps that combine them with the
 * transform branch on that.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace zorbin {

namespace {
glm::vec3 g_gravity{0.0f, -9.81f, 0.0f};
}  // namespace

void ParticleSystem::SetGravity(const glm::vec3& g) { g_gravity = g; }
glm::vec3 ParticleSystem::Gravity() { return g_gravity; }

ParticleSystem::~ParticleSystem() {
    // The render system may already be gone at shutdown, so removal is attempted only while one is
    // current.
    if (_registered && RenderSystem::HasCurrent()) RenderSystem::Get().RemoveParticleSystem(*this);
}

void ParticleSystem::Awake() {
    // This replaces a seed set earlier, so SetSeed takes effect only when called after Awake.
    _random.InitState(RenderSystem::Get().NextParticleSeed());
    EnsureCapacity();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (!_registered) {
        RenderSystem::Get().AddParticleSystem(*this);
        _registered = true;
    }
    // Forgetting the old position keeps a system that was moved while disabled from emitting
    // rateOverDistance particles for the jump.
    _hasLastPosition = false;
    if (_settings.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    if (_registered) {
        RenderSystem::Get().RemoveParticleSystem(*this);
        _registered = false;
    }
    // Like the emitters the scenes were made for: an object switched off loses its particles.
    _particles.clear();
    _playing = false;
}

void ParticleSystem::Play() {
    // A paused system still has _playing set, so Play resumes it without resetting its clock or
    // its fractional emission.
    if (!_playing) {
        _time = 0.0f;
        _emitAccumulator = 0.0f;
    }
    _playing = true;
    _paused = false;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _paused = false;
    if (clear) _particles.clear();
}

// Follows maxParticles, which callers can edit through Settings() at any time; values below 1
// count as 1. Lowering the limit drops particles from the end of the array. Indices and uvs depend
// only on a quad's place, so they are written here and CollectDraws fills in the other vertex
// fields.
void ParticleSystem::EnsureCapacity() {
    const int cap = std::max(1, _settings.maxParticles);
    if (cap == _capacity) return;
    _capacity = cap;
    _particles.reserve(static_cast<size_t>(cap));
    if (_particles.size() > static_cast<size_t>(cap)) _particles.resize(static_cast<size_t>(cap));
    _quads.resize(static_cast<size_t>(cap) * 4);
    _quadIndices.resize(static_cast<size_t>(cap) * 6);
    for (uint32_t i = 0; i < static_cast<uint32_t>(cap); ++i) {
        // Corners 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right: clockwise as seen.
        uint32_t* q = &_quadIndices[static_cast<size_t>(i) * 6];
        // Quad 2 has b = 8 and the triangles 8, 9, 10 and 8, 10, 11.
        const uint32_t b = i * 4;
        q[0] = b;
        q[1] = b + 1;
        q[2] = b + 2;
        q[3] = b;
        q[4] = b + 2;
        q[5] = b + 3;
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(cap); ++i) {
        RenderVertex* v = &_quads[static_cast<size_t>(i) * 4];
        v[0].uv = {0, 0};
        v[1].uv = {0, 1};
        v[2].uv = {1, 1};
        v[3].uv = {1, 0};
    }
}

float ParticleSystem::Pick(const ParticleRange& r) {
    // A fixed value uses up no random number, so turning it into a range shifts the values later
    // picks get from the same seed.
    if (r.min == r.max) return r.min;
    return r.min + (r.max - r.min) * _random.Value();
}

// Both results are in the emitter's local space, with +z as forward; EmitOne converts them when
// simulating in world space.
void ParticleSystem::ShapeSample(glm::vec3& offset, glm::vec3& direction) {
    auto unitSphere = [this] {
        // Uniform on the sphere: z uniform in [-1, 1], angle uniform.
        const float z = _random.Range(-1.0f, 1.0f);
        const float a = _random.Range(0.0f, glm::two_pi<float>());
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return glm::vec3(r * std::cos(a), r * std::sin(a), z);
    };
    offset = glm::vec3(0.0f);
    direction = glm::vec3(0, 0, 1);
    if (!_settings.shapeEnabled) return;
    switch (_settings.shape) {
        case ParticleShapeType::Point: direction = unitSphere(); break;
        case ParticleShapeType::Sphere: {
            direction = unitSphere();
            // The cube root spreads points evenly through the volume: a random value of 0.125 maps
            // to half the radius, and that inner ball holds an eighth of the volume.
            offset = direction * (_settings.radius * std::cbrt(_random.Value()));
            break;
        }
        case ParticleShapeType::Hemisphere: {
            direction = unitSphere();
            direction.z = std::abs(direction.z);
            offset = direction * (_settings.radius * std::cbrt(_random.Value()));
            break;
        }
        case ParticleShapeType::Circle: {
            const float a = _random.Range(0.0f, glm::two_pi<float>());
            direction = glm::vec3(std::cos(a), std::sin(a), 0.0f);
            // Area grows with the square of the radius, hence the square root: 0.25 maps to half
            // the radius.
            offset = direction * (_settings.radius * std::sqrt(_random.Value()));
            break;
        }
        case ParticleShapeType::Cone: {
            const float a = _random.Range(0.0f, glm::two_pi<float>());
            const float r = std::sqrt(_random.Value());
            const glm::vec2 disc(std::cos(a) * r, std::sin(a) * r);
            offset = glm::vec3(disc * _settings.radius, 0.0f);
            // The clamp stays short of 90 degrees, where the tangent has no finite value. The same
            // disc point sets both offset and tilt, so particles at the centre go straight along
            // +z and those on the rim lean by the full angle.
            const float spread = std::tan(glm::radians(std::clamp(_settings.angle, 0.0f, 89.0f)));
            direction = glm::normalize(glm::vec3(disc * spread, 1.0f));
            break;
        }
        case ParticleShapeType::Box: {
            offset = glm::vec3(_random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f)) *
                     _settings.boxSize;
            direction = glm::vec3(0, 0, 1);
            break;
        }
    }
    // Only the direction is replaced; the offset chosen by the shape stays.
    if (_settings.randomizeDirection) direction = unitSphere();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne(nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i) EmitOne(&params);
}

void ParticleSystem::EmitOne(const EmitParams* p) {
    EnsureCapacity();
    // When full, the particle is dropped before sampling, so it uses up no random numbers.
    if (_particles.size() >= static_cast<size_t>(_capacity)) return;
    glm::vec3 offset, dir;
    ShapeSample(offset, dir);
    Particle q;
    const bool world = _settings.simulationSpace == ParticleSimulationSpace::World;
    const Transform& t = GetTransform();
    if (p && p->hasPosition) {
        q.position = p->position + (p->applyShapeToPosition ? offset : glm::vec3(0.0f));
    } else {
        // A position passed in EmitParams is taken as already in simulation space; only the
        // shape's local offset needs converting.
        q.position = world ? t.TransformPoint(offset) : offset;
    }
    if (p && p->hasVelocity) {
        q.velocity = p->velocity;
    } else {
        const glm::vec3 v = dir * Pick(_settings.startSpeed);
        q.velocity = world ? t.TransformDirection(v) : v;
    }
    q.startSize = p && p->hasStartSize ? p->startSize : Pick(_settings.startSize);
    q.startLifetime = p && p->hasStartLifetime ? p->startLifetime : Pick(_settings.startLifetime);
    // CollectDraws divides by startLifetime, so it must stay above zero.
    q.startLifetime = std::max(q.startLifetime, 1e-4f);
    q.remainingLifetime = q.startLifetime;
    q.rotation = p && p->hasRotation ? p->rotation : Pick(_settings.startRotation);
    q.angularVelocity = p && p->hasAngularVelocity ? p->angularVelocity : Pick(_settings.angularVelocity);
    q.spin = p && p->axisOfRotation.z > 0.0f ? -1.0f : 1.0f;
    if (p && p->hasStartColor) {
        q.startColor = p->startColor;
    } else if (_settings.randomBetweenColors) {
        q.startColor = Color32::FromColor(Color::Lerp(_settings.startColor, _settings.startColor2, _random.Value()));
    } else {
        q.startColor = Color32::FromColor(_settings.startColor);
    }
    _particles.push_back(q);
}

void ParticleSystem::Simulate() {
    Simulate(_settings.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
    EnsureCapacity();
    const Transform& t = GetTransform();
    const glm::vec3 emitterPos = t.Position();
    if (!_paused && dt > 0.0f) {
        if (_playing) {
            _time += dt;
            if (_settings.emissionEnabled) {
                // The accumulator carries fractions between steps: at 10 per second, a 0.02 s step
                // adds 0.2, so one particle comes out every fifth step.
                _emitAccumulator += _settings.rateOverTime * dt;
                if (_settings.rateOverDistance > 0.0f && _hasLastPosition)
                    _emitAccumulator += _settings.rateOverDistance * glm::length(emitterPos - _lastEmitterPosition);
                // The tolerance absorbs float rounding: 50 steps of 0.02 s at 10/s are 10.
                const int n = static_cast<int>(_emitAccumulator + 1e-4f);
                // The tolerance can round n up past the accumulator, so the remainder is held at
                // zero.
                _emitAccumulator = std::max(0.0f, _emitAccumulator - static_cast<float>(n));
                Emit(n);
            }
            // Checked after emission, so the step that reaches the duration still emits. Live
            // particles carry on.
            if (!_settings.looping && _time >= _settings.duration) _playing = false;
        }
        glm::vec3 g = g_gravity * _settings.gravityModifier;
        // Local particles turn with the emitter, so gravity is brought into its space to keep
        // pulling the same way in the world.
        if (_settings.simulationSpace == ParticleSimulationSpace::Local) g = t.InverseTransformDirection(g);
        // With drag 2 and a 0.1 s step, 0.8 of the velocity is kept. The floor at zero makes heavy
        // drag or a long step stop a particle rather than reverse it.
        const float keep = std::max(0.0f, 1.0f - _settings.drag * dt);
        for (size_t i = 0; i < _particles.size();) {
            Particle& q = _particles[i];
            q.remainingLifetime -= dt;
            if (q.remainingLifetime <= 0.0f) {
                // The last particle fills the gap and i stays put, so the moved one is stepped
                // next. Removal is cheap but does not preserve order.
                q = _particles.back();
                _particles.pop_back();
                continue;
            }
            q.velocity = (q.velocity + g * dt) * keep;
            q.position += q.velocity * dt;
            q.rotation += q.angularVelocity * dt;
            ++i;
        }
    }
    // Recorded even while paused or stopped, so movement during that time is not paid out later as
    // distance emission.
    _lastEmitterPosition = emitterPos;
    _hasLastPosition = true;

    // Bounds: the emitter's volume (so an idle emitter in view still counts as seen) and
    // every live particle.
    const float reach = (_settings.shapeEnabled ? _settings.radius : 0.0f) + _settings.startSize.max;
    glm::vec3 mn = emitterPos - glm::vec3(reach), mx = emitterPos + glm::vec3(reach);
    const bool world = _settings.simulationSpace == ParticleSimulationSpace::World;
    const glm::mat4& m = t.LocalToWorldMatrix();
    for (const Particle& q : _particles) {
        const glm::vec3 p = world ? q.position : glm::vec3(m * glm::vec4(q.position, 1.0f));
        // A quad's corner lies about 0.71 of its size from the centre, so a margin of the full
        // start size holds it at any rotation and leaves room for a size curve up to about 1.41.
        const float h = q.startSize;
        mn = glm::min(mn, p - glm::vec3(h));
        mx = glm::max(mx, p + glm::vec3(h));
    }
    _bounds = Bounds::FromMinMax(mn, mx);
}

// This is the box from the last Simulate; particles emitted since then do not widen it until the
// next one.
Bounds ParticleSystem::ComputeWorldBounds() { return _bounds; }

void ParticleSystem::CollectDraws(DrawList& list, const Camera& camera) {
    const Material* material = SharedMaterial().get();
    if (!material || _particles.empty()) return;
    const glm::mat4 view = camera.WorldToCameraMatrix();
    // The rows of the view matrix's rotation part are the camera's axes in world space.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    const glm::vec3 toCamera(view[0][2], view[1][2], view[2][2]);
    const bool world = _settings.simulationSpace == ParticleSimulationSpace::World;
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    const bool sizeCurve = _settings.sizeOverLifetimeEnabled;
    const bool colorCurve = _settings.colorOverLifetimeEnabled;
    const size_t n = std::min(_particles.size(), static_cast<size_t>(_capacity));
    for (size_t i = 0; i < n; ++i) {
        const Particle& q = _particles[i];
        // Age runs from 0 at birth to 1 at death: with 2 s left of 5 s it is 0.6.
        const float age = 1.0f - q.remainingLifetime / q.startLifetime;
        const float size = q.startSize * (sizeCurve ? _settings.sizeOverLifetime.Evaluate(age) : 1.0f);
        Color c = q.startColor.ToColor();
        if (colorCurve) c = c * _settings.colorOverLifetime.Evaluate(age);
        const uint32_t packed = Color32::FromColor(c).Packed();
        const glm::vec3 center = world ? q.position : glm::vec3(m * glm::vec4(q.position, 1.0f));
        const float a = glm::radians(q.rotation) * q.spin;
        const float cs = std::cos(a) * size * 0.5f, sn = std::sin(a) * size * 0.5f;
        // Rotate the quad's axes about the view axis (clockwise for positive angles).
        const glm::vec3 r = right * cs - up * sn;
        const glm::vec3 u = right * sn + up * cs;
        RenderVertex* v = &_quads[i * 4];
        v[0].position = center - r - u;
        v[1].position = center - r + u;
        v[2].position = center + r + u;
        v[3].position = center + r - u;
        for (int k = 0; k < 4; ++k) {
            v[k].color = packed;
            v[k].normal = toCamera;
        }
    }
    list.AddStream(*this, *material, _quads.data(), static_cast<uint32_t>(n * 4), _quadIndices.data(),
                   static_cast<uint32_t>(n * 6), _bounds);
}

}  // namespace zorbin
