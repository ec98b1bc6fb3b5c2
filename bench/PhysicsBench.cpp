// The physics of a level: a few hundred static platforms, pickups as triggers, the runner
// and the camera body. The adapter's step and queries against the same work written
// straight on Box2D, and the shared static body against one body per platform.

#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <vector>

#include "AllocCounter.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorbin {
namespace {

constexpr int kPlatforms = 300;
constexpr int kSensors = 50;
constexpr float kStep = 0.02f;
constexpr float kPlatformWidth = 2.0f;
// Works out to 300 * 2 - 10 = 590. The last platform is centred on 598 and ends at 599, so the
// runner is sent back while it still has ground ahead of it.
constexpr float kLevelEnd = kPlatforms * kPlatformWidth - 10.0f;
constexpr float kRunnerRadius = 0.1f;
constexpr float kRunSpeed = 5.0f;
constexpr int kGroundLayer = 8;
constexpr int kSensorLayer = 9;
// At 5 units per second and 0.02 s per step the runner covers about 0.1 per step, so the warm-up
// takes it roughly 30 units, across some fifteen platforms and past the first few pickups.
constexpr int kWarmUp = 300;  // long enough for every buffer to reach its size

// Platforms are 0.5 high, so the tops cycle through 0, 0.05 and 0.1 before dropping back to 0.
// Each rise of 0.05 is half the runner's radius, low enough for the circle to roll over.
// Neighbours touch edge to edge because the spacing equals the width.
glm::vec2 PlatformCenter(int i) {
    // Gentle steps so the runner keeps meeting new platforms.
    return {kPlatformWidth * static_cast<float>(i), -0.25f + 0.05f * static_cast<float>(i % 3)};
}
glm::vec2 SensorCenter(int i) { return {5.0f + 11.0f * static_cast<float>(i), 0.6f}; }

// The camera chases the runner with a damped pull, as the game camera does.
glm::vec2 CameraVelocity(glm::vec2 v, glm::vec2 camera, glm::vec2 target) {
    // The pull adds 0.2 of the distance to the velocity, and the damping keeps 0.7 of the sum.
    // From rest, one unit away, the result is 0.14. At a steady 5 units per second the camera
    // trails its target by 0.3 * 5 / 0.14, about 10.7 units. Both levels share this function so
    // that their cameras do the same arithmetic.
    return 0.7f * (v + kStep * 10.0f * (target - camera));
}

class AdapterLevel {
public:
    explicit AdapterLevel(bool bodyPerPlatform) {
        Log::SetPrintToStderr(false);
        for (int i = 0; i < kPlatforms; ++i) {
            GameObject& go = GameObject::Create("platform");
            go.SetLayer(kGroundLayer);
            go.GetTransform().SetPosition({PlatformCenter(i), 0.0f});
            // The only difference between the two layouts: without a Rigidbody2D of its own the
            // collider goes to the shared static body. The body is added before the collider.
            if (bodyPerPlatform) go.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
            go.AddComponent<BoxCollider2D>().SetSize({kPlatformWidth, 0.5f});
        }
        for (int i = 0; i < kSensors; ++i) {
            GameObject& go = GameObject::Create("pickup");
            go.SetLayer(kSensorLayer);
            go.GetTransform().SetPosition({SensorCenter(i), 0.0f});
            BoxCollider2D& box = go.AddComponent<BoxCollider2D>();
            box.SetSize({0.3f, 0.3f});
            box.SetIsTrigger(true);
        }
        GameObject& runner = GameObject::Create("runner");
        runner.GetTransform().SetPosition({2.0f, 0.3f, 0.0f});
        _runner = &runner.AddComponent<Rigidbody2D>();
        runner.AddComponent<CircleCollider2D>().SetRadius(kRunnerRadius);
        GameObject& camera = GameObject::Create("camera");
        camera.GetTransform().SetPosition({2.0f, 1.0f, -10.0f});
        _camera = &camera.AddComponent<Rigidbody2D>();
        // The camera has no collider and no gravity, so between steps its velocity changes only
        // through CameraVelocity, which feeds on the previous value.
        _camera->SetGravityScale(0.0f);
    }

    // The order matters and BareLevel::Iterate repeats it: respawn, set both velocities, step,
    // then query from the position the step produced. Changing one side alone makes the two
    // timings incomparable.
    void Iterate() {
        if (_runner->Position().x > kLevelEnd) _runner->SetPosition({2.0f, 0.3f});
        // Only the horizontal speed is forced. The vertical part is written back unchanged so that
        // gravity and contacts still decide how the runner falls and climbs.
        _runner->SetVelocity({kRunSpeed, _runner->Velocity().y});
        _camera->SetVelocity(CameraVelocity(_camera->Velocity(), _camera->Position(), _runner->Position() + glm::vec2(2, 1)));
        Physics2D::Simulate(kStep);
        Query();
    }

    // Returns the hits of both queries added together. Each mask holds a single layer bit, 1 << 8
    // = 256 for platforms and 1 << 9 = 512 for pickups, so the runner's own collider, which is on
    // neither layer, is not counted.
    int Query() {
        const glm::vec2 p = _runner->Position();
        int n = Physics2D::CircleCastNonAlloc(p, 0.075f, {0.0f, -1.0f}, _hits, 0.01f, 1u << kGroundLayer);
        n += Physics2D::OverlapCircleNonAlloc(p, 0.12f, _overlaps, 1u << kSensorLayer);
        return n;
    }

    float RunnerX() const { return _runner->Position().x; }

private:
    // Declared first, so the backend exists before the constructor body creates any object and is
    // destroyed after the other members.
    HeadlessBackend _backend;
    Rigidbody2D* _runner;
    Rigidbody2D* _camera;
    // The level owns the result buffers, so repeated queries write into the same storage. BareCast
    // and BareOverlap use the same capacities, 8 and 10.
    std::array<RaycastHit2D, 8> _hits;
    std::array<Collider2D*, 10> _overlaps{};
};

// Steps a level (the adapter's or bare Box2D's) after a warm-up, counting allocations.
template <typename Level>
void RunLevel(benchmark::State& state, bool bodyPerPlatform) {
    // The library may call a benchmark function several times with growing iteration counts. Each
    // call builds and warms up a fresh level outside the timed loop.
    Level level(bodyPerPlatform);
    for (int i = 0; i < kWarmUp; ++i) level.Iterate();
    uint64_t allocs = 0;
    int64_t iterations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocCount();
        level.Iterate();
        allocs += bench::AllocCount() - before;
        ++iterations;
    }
    // An average per step. The check avoids dividing by zero when the loop body never ran.
    state.counters["allocs"] = iterations ? static_cast<double>(allocs) / static_cast<double>(iterations) : 0.0;
    state.counters["runnerX"] = level.RunnerX();
}

void RunAdapter(benchmark::State& state, bool bodyPerPlatform) { RunLevel<AdapterLevel>(state, bodyPerPlatform); }

void BM_PhysicsStep_Level300(benchmark::State& state) { RunAdapter(state, false); }
BENCHMARK(BM_PhysicsStep_Level300);

// Every platform on a static Rigidbody2D of its own: what sharing one static body saves.
void BM_PhysicsStep_Level300_BodyPerPlatform(benchmark::State& state) { RunAdapter(state, true); }
BENCHMARK(BM_PhysicsStep_Level300_BodyPerPlatform);

// The queries alone, against the same level.
void BM_PhysicsQueries_Level300(benchmark::State& state) {
    AdapterLevel level(false);
    // Moves the runner onto the platforms first. Nothing steps during the timed loop, so each
    // query then starts from the same position and sees the same world.
    for (int i = 0; i < kWarmUp; ++i) level.Iterate();
    uint64_t allocs = 0;
    int64_t iterations = 0;
    int found = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocCount();
        found += level.Query();
        allocs += bench::AllocCount() - before;
        ++iterations;
    }
    // Keeps the summed results observable, so the compiler cannot drop the query work as unused.
    benchmark::DoNotOptimize(found);
    state.counters["allocs"] = iterations ? static_cast<double>(allocs) / static_cast<double>(iterations) : 0.0;
}
BENCHMARK(BM_PhysicsQueries_Level300);

// --- the same world and work written directly against Box2D --------------------------------

class BareListener final : public b2ContactListener {
public:
    // Box2D calls this from inside Step, where the world is locked, so the event is only recorded.
    // The stored fixture pointers are not owned.
    void BeginContact(b2Contact* c) override { events.push_back({c->GetFixtureA(), c->GetFixtureB(), true}); }
    void EndContact(b2Contact* c) override { events.push_back({c->GetFixtureA(), c->GetFixtureB(), false}); }
    struct Event {
        b2Fixture* a;
        b2Fixture* b;
        bool begin;
    };
    std::vector<Event> events;
};

class BareCast final : public b2QueryCallback {
public:
    // QueryAABB reports fixtures by their bounding boxes, so the exact cast is done here.
    // Returning true asks for the next fixture; once eight hits are stored the remaining ones are
    // passed over without a cast. Set origin and reset count before each query; only the first
    // count entries of hits are valid.
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetFilterData().categoryBits != (1u << kGroundLayer) || count == 8) return true;
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB.Set(&circle, 0);
        in.transformA = f->GetBody()->GetTransform();
        in.transformB.Set(origin, 0.0f);
        // The platform stays still while the circle moves 0.01 downwards, matching the direction
        // and distance of the adapter's cast.
        in.translationB = b2Vec2(0.0f, -0.01f);
        b2ShapeCastOutput out;
        if (b2ShapeCast(&out, &in)) hits[count++] = out;
        return true;
    }
    b2CircleShape circle;
    b2Vec2 origin;
    std::array<b2ShapeCastOutput, 8> hits;
    int count = 0;
};

class BareOverlap final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetFilterData().categoryBits != (1u << kSensorLayer)) return true;
        b2Transform xf;
        xf.Set(center, 0.0f);
        if (b2TestOverlap(f->GetShape(), 0, &circle, 0, f->GetBody()->GetTransform(), xf)) found[count++] = f;
        // Returning false ends the query, which is what keeps found within bounds: the tenth
        // overlap is written at index 9, count becomes 10 and no further fixture is reported.
        return count < 10;
    }
    b2CircleShape circle;
    b2Vec2 center;
    std::array<b2Fixture*, 10> found{};
    int count = 0;
};

class BareLevel {
public:
    explicit BareLevel(bool bodyPerPlatform) : _world(b2Vec2(0.0f, -9.81f)) {
        // Room for 64 events up front. Iterate clears the vector but keeps its capacity, so
        // recording contacts allocates only if a single step produces more than that.
        _listener.events.reserve(64);
        _world.SetContactListener(&_listener);
        b2BodyDef def;
        // A default b2BodyDef describes a static body at the origin, so fixtures on it need no
        // mass and can carry world positions as shape offsets.
        b2Body* scenery = _world.CreateBody(&def);
        b2FixtureDef fd;
        fd.friction = 0.4f;
        for (int i = 0; i < kPlatforms; ++i) {
            b2PolygonShape box;
            const glm::vec2 c = PlatformCenter(i);
            // CreateFixture clones the shape, so pointing at a local that ends with this pass of
            // the loop is enough.
            fd.shape = &box;
            fd.filter.categoryBits = 1u << kGroundLayer;
            if (bodyPerPlatform) {
                // With its own body the position goes into the body and the box stays centred on
                // it. The shared layout below leaves the body at the origin and puts the same
                // position into the box, so both give the same geometry.
                def.position.Set(c.x, c.y);
                box.SetAsBox(0.5f * kPlatformWidth, 0.25f);
                _world.CreateBody(&def)->CreateFixture(&fd);
                def.position.SetZero();
            } else {
                box.SetAsBox(0.5f * kPlatformWidth, 0.25f, b2Vec2(c.x, c.y), 0.0f);
                scenery->CreateFixture(&fd);
            }
        }
        for (int i = 0; i < kSensors; ++i) {
            b2PolygonShape box;
            const glm::vec2 c = SensorCenter(i);
            box.SetAsBox(0.15f, 0.15f, b2Vec2(c.x, c.y), 0.0f);
            fd.shape = &box;
            fd.isSensor = true;
            fd.filter.categoryBits = 1u << kSensorLayer;
            scenery->CreateFixture(&fd);
        }
        // fd and def are reused from the scenery, so what must not carry over is undone here. A
        // runner left as a sensor would fall through the platforms, and category 1 keeps it out of
        // both queries.
        fd.isSensor = false;
        fd.filter.categoryBits = 1;
        def.type = b2_dynamicBody;
        def.position.Set(2.0f, 0.3f);
        _runner = _world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kRunnerRadius;
        fd.shape = &circle;
        fd.density = 1.0f;
        _runner->CreateFixture(&fd);
        def.position.Set(2.0f, 1.0f);
        // Set after the runner's body was created from the same def, so only the camera loses
        // gravity.
        def.gravityScale = 0.0f;
        _camera = _world.CreateBody(&def);
        // The camera has no fixture to derive a mass from, so it gets a mass of 1 directly.
        b2MassData md{1.0f, b2Vec2_zero, 0.0f};
        _camera->SetMassData(&md);
        _cast.circle.m_radius = 0.075f;
        _overlap.circle.m_radius = 0.12f;
    }

    void Iterate() {
        if (_runner->GetPosition().x > kLevelEnd) _runner->SetTransform(b2Vec2(2.0f, 0.3f), _runner->GetAngle());
        _runner->SetLinearVelocity(b2Vec2(kRunSpeed, _runner->GetLinearVelocity().y));
        const b2Vec2 t = _runner->GetPosition() + b2Vec2(2.0f, 1.0f);
        const b2Vec2 cv = _camera->GetLinearVelocity(), cp = _camera->GetPosition();
        const glm::vec2 v = CameraVelocity({cv.x, cv.y}, {cp.x, cp.y}, {t.x, t.y});
        _camera->SetLinearVelocity(b2Vec2(v.x, v.y));
        // Eight velocity iterations and three position iterations. These affect the cost of the
        // step as well as its accuracy.
        _world.Step(kStep, 8, 3);
        _listener.events.clear();

        const b2Vec2 p = _runner->GetPosition();
        _cast.origin = p;
        _cast.count = 0;
        b2AABB box;
        // The box covers the circle over its whole path: 0.075 on each side, and 0.075 + 0.01 =
        // 0.085 below because the cast moves down. A smaller box could leave out platforms the
        // cast would hit.
        box.lowerBound = p - b2Vec2(0.075f, 0.085f);
        box.upperBound = p + b2Vec2(0.075f, 0.075f);
        _world.QueryAABB(&_cast, box);
        _overlap.center = p;
        _overlap.count = 0;
        box.lowerBound = p - b2Vec2(0.12f, 0.12f);
        box.upperBound = p + b2Vec2(0.12f, 0.12f);
        _world.QueryAABB(&_overlap, box);
        benchmark::DoNotOptimize(_cast.count + _overlap.count);
    }

    float RunnerX() const { return _runner->GetPosition().x; }

private:
    b2World _world;
    BareListener _listener;
    b2Body* _runner;
    b2Body* _camera;
    BareCast _cast;
    BareOverlap _overlap;
};

void RunBare(benchmark::State& state, bool bodyPerPlatform) { RunLevel<BareLevel>(state, bodyPerPlatform); }

void BM_Box2DBare_Level300(benchmark::State& state) { RunBare(state, false); }
BENCHMARK(BM_Box2DBare_Level300);

void BM_Box2DBare_Level300_BodyPerPlatform(benchmark::State& state) { RunBare(state, true); }
BENCHMARK(BM_Box2DBare_Level300_BodyPerPlatform);

}  // namespace
}  // namespace zorbin
