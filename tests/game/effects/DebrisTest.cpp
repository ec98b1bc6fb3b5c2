/*
 * Runs the landing, death and jump effects on a headless backend and checks what they give off:
 * particle counts, which debris pieces become active, and where and how fast those start. A shared
 * scene wires a ground check, a player colour, a smoke emitter and a debris manager together. A
 * test then raises the landing event, which travels through the effect to the manager, or calls
 * the manager directly. Pieces are read back as active children of the manager's object. Tests
 * about a piece's life go on to step the backend frame by frame and watch it land, sink and return
 * to its pool.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/platform/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/PropArt.h"
#include "game/effects/GroundDeathEffect.h"
#include "game/effects/GroundHitDebris.h"
#include "game/effects/GroundHitDebrisManager.h"
#include "game/effects/GroundHitEffect.h"
#include "game/effects/JumpingEffect.h"
#include "game/effects/JumpPS.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/TimeManager.h"

namespace zorbin {
namespace {

// One frame at 60 per second. Frame counts below turn into seconds with it: 30 frames are 0.5 s.
constexpr float kDt = 1.0f / 60.0f;

// Both prefabs are built by this one function, so a blue and a red piece differ only in the name
// of their prefab, which is what the colour tests look for.
void BuildPiece(GameObject& go) {
    PropArt::Attach(go, PropArt::Crystal());
    go.AddComponent<GroundHitDebris>();
}

// World space keeps particles where they were emitted even if the emitter moves afterwards. With
// playOnAwake off, the exact counts the tests expect come from the effects alone.
ParticleSystem& MakeEmitter(const char* name) {
    auto& ps = GameObject::Create(name).AddComponent<ParticleSystem>();
    ps.Settings().simulationSpace = ParticleSimulationSpace::World;
    ps.Settings().playOnAwake = false;
    return ps;
}

// A landing as the player's ground check reports it, with the effect and its manager.
struct DebrisScene {
    // Declared first on purpose: members are constructed in order and destroyed in reverse, so the
    // backend exists before the prefabs and the objects made in the constructor, and outlives the
    // prefabs.
    HeadlessBackend backend;
    Prefab blue{"BluePiece", BuildPiece};
    Prefab red{"RedPiece", BuildPiece};
    GroundedCheck* ground = nullptr;
    PlayerColor* color = nullptr;
    ParticleSystem* smoke = nullptr;
    GroundHitDebrisManager* manager = nullptr;

    DebrisScene() {
        GameObject::Create("Managers").AddComponent<TimeManager>();
        // Never activated: only its event is needed.
        GameObject& player = GameObject::Create("Player");
        player.SetActive(false);
        ground = &player.AddComponent<GroundedCheck>();
        color = &player.AddComponent<PlayerColor>();
        smoke = &MakeEmitter("Smoke");

        GameObject& managerGo = GameObject::Create("Debris");
        // Kept inactive while its fields are filled in, so the manager wakes with both prefabs and
        // the preallocation count in place. The effect object below is set up the same way.
        managerGo.SetActive(false);
        manager = &managerGo.AddComponent<GroundHitDebrisManager>();
        manager->_blueGroundHitDebrisPrefab = &blue;
        manager->_redGroundHitDebrisPrefab = &red;
        // Less than the 5, 9 or 11 pieces some tests ask for, so those go beyond the prepared
        // stock. The single-piece tests rely on the total staying at 4.
        manager->_preallocatedPiecesPerColor = 4;
        managerGo.SetActive(true);

        GameObject& effectGo = GameObject::Create("GroundHitEffect");
        effectGo.SetActive(false);
        auto& effect = effectGo.AddComponent<GroundHitEffect>();
        effect._groundedCheck = ground;
        effect._playerColor = color;
        effect._smokePS = smoke;
        effect._groundHitDebrisManager = manager;
        effectGo.SetActive(true);
    }

    // Raises the landing event by hand, with no physics involved. The defaults describe flat
    // ground at the origin; a falling velocity has a negative y.
    void Land(glm::vec2 velocity, glm::vec2 normal = {0, 1}, glm::vec2 pos = {0, 0}) {
        CastHitInfo2D hit;
        hit.normal = normal;
        hit.pos = pos;
        ground->GroundCollisionEnterEvent.Invoke(hit, velocity, 1);
    }

    // Idle pieces of the pool are inactive and must not be counted, hence the ActiveSelf check.
    // Without a name both colours are returned.
    std::vector<GroundHitDebris*> ActivePieces(const std::string& name = {}) const {
        std::vector<GroundHitDebris*> out;
        for (Transform* child : manager->GetTransform().Children()) {
            GameObject& go = child->GetGameObject();
            if (go.ActiveSelf() && (name.empty() || go.Name() == name)) out.push_back(go.GetComponent<GroundHitDebris>());
        }
        return out;
    }
};

TEST(GroundHitEffect, SmokeAndPiecesFollowTheSpeedIntoTheSurface) {
    struct Case {
        float normalSpeed;
        int smoke, pieces;
    };
    // Smoke has two levels, 2 and 6, and changes somewhere between 2.49 and 4.0. Pieces begin
    // between 1.99 and 2.2 and grow in number with the speed. The sideways 3.0 must not count: by
    // full length the first case would be sqrt(9 + 1) = 3.16, well past the speed at which a piece
    // already appears.
    for (const Case c : {Case{1.0f, 2, 0}, Case{1.99f, 2, 0}, Case{2.2f, 2, 1}, Case{2.49f, 2, 1}, Case{4.0f, 6, 5},
                         Case{10.0f, 6, 9}}) {
        SCOPED_TRACE(c.normalSpeed);
        DebrisScene s;
        // Only the part along the normal counts, whatever the sign.
        s.Land({3.0f, -c.normalSpeed});
        EXPECT_EQ(s.smoke->ParticleCount(), c.smoke);
        EXPECT_EQ(static_cast<int>(s.ActivePieces().size()), c.pieces);
    }
}

TEST(GroundHitEffect, PiecesLeaveTheContactAlongTheirDirection) {
    DebrisScene s;
    s.Land({0.0f, -10.0f}, {0, 1}, {5, 2});
    EXPECT_EQ(s.smoke->GetTransform().Position(), glm::vec3(5, 2, 0));
    const auto pieces = s.ActivePieces();
    ASSERT_EQ(pieces.size(), 9u);
    for (const GroundHitDebris* p : pieces) {
        // Placed at c + d * 0.1 and thrown with f = 6 * 0.23 + 0.3 along d.
        const glm::vec2 d = (glm::vec2(p->Position()) - glm::vec2(5, 2)) / 0.1f;
        EXPECT_NEAR(p->Velocity().x, 1.68f * d.x, 1e-4f);
        EXPECT_NEAR(p->Velocity().y, 1.68f * d.y, 1e-4f);
        // d is not a unit vector: its part along the normal is at least 1, so each piece leaves
        // the surface and none slides along it.
        EXPECT_GE(d.y, 1.0f);
        // The depth speed has a fixed size and only its sign varies.
        EXPECT_FLOAT_EQ(std::abs(p->Velocity().z), 0.7f);
        EXPECT_LE(glm::length(glm::vec2(p->Torque())), 360.0f + 1e-3f);
    }
}

TEST(GroundHitDebrisManager, PiecesCarryPartOfTheSpeedAlongTheSurface) {
    {
        DebrisScene s;
        // Flat ground: the tangent is (1, 0); the 4 units along it are carried at 60-80 %.
        s.manager->SpawnGroundDebris(ZorbinColor::Red, {0, 0, 0}, {0, 1, 0}, 6.0f, {4.0f, -6.0f});
        for (const GroundHitDebris* p : s.ActivePieces()) {
            const float dx = p->Position().x / 0.1f;
            // Taking away the throw along d leaves the part carried over from the body, which must
            // lie between 4 * 0.6 = 2.4 and 4 * 0.8 = 3.2.
            const float carried = p->Velocity().x - 1.68f * dx;
            EXPECT_GE(carried, 4.0f * 0.6f - 1e-4f);
            EXPECT_LE(carried, 4.0f * 0.8f + 1e-4f);
        }
    }
    // A zero normal has no tangent: nothing is carried, and nothing breaks.
    DebrisScene z;
    z.manager->SpawnGroundDebris(ZorbinColor::Red, {0, 0, 0}, {0, 0, 0}, 6.0f, {4.0f, 0.0f});
    EXPECT_EQ(z.ActivePieces().size(), 9u);
    // Normalising a zero vector would give NaN, and a NaN fails EXPECT_NEAR, so this check also
    // catches a missing guard.
    for (const GroundHitDebris* p : z.ActivePieces())
        EXPECT_NEAR(p->Velocity().x, 1.68f * p->Position().x / 0.1f, 1e-4f);
}

TEST(GroundHitEffect, PiecesTakeThePlayersColour) {
    struct Case {
        ZorbinColor color;
        const char* piece;
    };
    // An undefined colour falls back to red. A landing at speed 4 gives 5 pieces, as in the speed
    // table.
    for (const Case c : {Case{ZorbinColor::Blue, "BluePiece"}, Case{ZorbinColor::Red, "RedPiece"},
                         Case{ZorbinColor::Undefined, "RedPiece"}}) {
        DebrisScene s;
        s.color->SetColor(c.color);
        s.Land({0, -4});
        EXPECT_EQ(s.ActivePieces(c.piece).size(), 5u) << c.piece;
        // The total without a name is 5 as well, so no piece of the other colour was mixed in.
        EXPECT_EQ(s.ActivePieces().size(), 5u);
    }
}

// A single piece in view of a camera, thrown from the given height.
struct PieceInView : DebrisScene {
    GroundHitDebris* piece = nullptr;
    explicit PieceInView(bool withCamera, glm::vec3 pos = {0, 1, 0}, glm::vec3 velocity = {0, 0, 0}) {
        if (withCamera) {
            GameObject& cam = GameObject::Create("Camera");
            cam.GetTransform().SetPosition({0, 1, -10});
            cam.AddComponent<Camera>();
        }
        manager->SpawnGroundDebris(ZorbinColor::Blue, pos, velocity, {0, 0, 90});
        // The spawn overload used here yields a single piece. at() throws if none came out, where
        // plain indexing would be undefined.
        piece = ActivePieces().at(0);
    }
    bool Active() const { return piece->GetGameObject().ActiveSelf(); }
};

TEST(GroundHitDebris, FallsBouncesSinksAndReturnsToThePool) {
    PieceInView s(true, {0, 1, 0}, {1, 0, 0});
    // Pooled: the manager built its pieces up front and this one came from them.
    EXPECT_EQ(ObjectPool::InstanceCount(s.blue), 4);
    EXPECT_FALSE(s.piece->Disappearing());

    bool bounced = false;
    float landedAt = -1.0f;
    // A negative landedAt means "not landed yet" and ends the loop on the first contact. Sixty
    // frames give the piece one second to fall.
    for (int i = 0; i < 60 && landedAt < 0; ++i) {
        s.backend.Step(kDt);
        if (s.piece->Disappearing()) {
            landedAt = Time::GetTime();
            // Read in the same frame as the contact, so the velocity must already have been turned
            // upward by then.
            bounced = s.piece->Velocity().y > 0.0f;
        }
    }
    ASSERT_GE(landedAt, 0.0f);
    EXPECT_TRUE(bounced);
    EXPECT_FLOAT_EQ(s.piece->Position().y, GroundHitDebris::kFloorHeight);
    // Drawn between the last two steps, never ahead of the model.
    EXPECT_LE(s.piece->GetTransform().Position().x, s.piece->Position().x + 1e-5f);

    // The floor offset dropping below zero marks the start of the sinking, about one second after
    // the first contact. The tolerance of 0.05 s is three frames.
    s.backend.RunUntil([&] { return s.piece->FloorOffset() < 0.0f; }, 120, kDt);
    EXPECT_NEAR(Time::GetTime() - landedAt, 1.0f, 0.05f);
    EXPECT_TRUE(s.Active());
    const float sinkStart = Time::GetTime();
    s.backend.RunUntil([&] { return !s.Active(); }, 60, kDt);
    EXPECT_FALSE(s.Active());
    EXPECT_NEAR(Time::GetTime() - sinkStart, 0.5f, 0.05f);
    EXPECT_LT(s.piece->Position().y, GroundHitDebris::kFloorHeight);
    // The piece went back to its pool and was not destroyed: all four are idle again.
    EXPECT_EQ(ObjectPool::IdleCount(s.blue), 4);

    // Reused, it starts over.
    s.manager->SpawnGroundDebris(ZorbinColor::Blue, {0, 3, 0}, {0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(s.Active());
    EXPECT_FALSE(s.piece->Disappearing());
    EXPECT_FLOAT_EQ(s.piece->FloorOffset(), GroundHitDebris::kFloorHeight);
    EXPECT_EQ(s.piece->Position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(ObjectPool::InstanceCount(s.blue), 4);
}

TEST(GroundHitDebris, OutOfSightPieceReturnsAfterItsInvisibleTime) {
    // Thrown up fast, it stays in the air for the whole test.
    {
        PieceInView seen(true, {0, 1, 0}, {0, 5, 0});
        seen.backend.RunFrames(30, kDt);
        EXPECT_TRUE(seen.Active());
        EXPECT_FALSE(seen.piece->Disappearing());
    }

    PieceInView unseen(false, {0, 1, 0}, {0, 5, 0});
    unseen.backend.RunFrames(17, kDt);  // 0.283 s
    EXPECT_TRUE(unseen.Active());
    // 19 frames are 0.317 s, so the limit lies between that and the 0.283 s above.
    unseen.backend.RunFrames(2, kDt);
    EXPECT_FALSE(unseen.Active());
    EXPECT_EQ(ObjectPool::IdleCount(unseen.blue), 4);
}

TEST(GroundHitDebris, ReusedPieceThatWasLastSeenStillReturnsWhenUnseen) {
    PieceInView s(true, {0, 1, 0}, {0, 5, 0});
    s.backend.RunFrames(3, kDt);
    // Recycled while in view, then reused far outside it.
    ObjectPool::Recycle(s.piece->GetGameObject());
    // If the piece kept the "seen" state of its last life, it would count as visible at x = 500
    // and stay active. The 25 frames below are 0.417 s, past the invisible limit.
    s.manager->SpawnGroundDebris(ZorbinColor::Blue, {500, 50, 0}, {0, 5, 0}, {0, 0, 0});
    ASSERT_TRUE(s.Active());
    s.backend.RunFrames(25, kDt);
    EXPECT_FALSE(s.Active());
}

TEST(GroundDeathEffect, SpraysElevenPiecesStraightOffTheSurface) {
    DebrisScene s;
    ParticleSystem& smoke = MakeEmitter("DeathSmoke");
    ParticleSystem& ring = MakeEmitter("Displacement");
    auto& death = GameObject::Create("GroundDeath").AddComponent<GroundDeathEffect>();
    death._groundHitDebrisManager = s.manager;
    death._smokePS = &smoke;
    death._displacementPS = &ring;
    int presented = 0;
    const Subscription presentation = death.PresentedEvent.Add([&](ZorbinColor, glm::vec3, glm::vec3, glm::vec2) { ++presented; });

    death.Present(ZorbinColor::Blue, {2, 0, 0}, {0, 1, 0}, {9, 9});
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(smoke.ParticleCount(), 10);
    EXPECT_EQ(ring.ParticleCount(), 5);
    // The ring is lifted 0.05 along the surface normal from the contact at (2, 0, 0).
    EXPECT_EQ(ring.GetTransform().Position(), glm::vec3(2, 0.05f, 0));
    // Rotating the local z axis shows where the ring faces: it must be turned onto the normal,
    // here straight up.
    const glm::vec3 forward = ring.GetTransform().Rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.y, 1.0f, 1e-5f);
    const auto pieces = s.ActivePieces("BluePiece");
    ASSERT_EQ(pieces.size(), 11u);
    for (const GroundHitDebris* p : pieces) {
        // The body's velocity is ignored: f = 7 * 0.23 + 0.3 along d only.
        const glm::vec2 d = (glm::vec2(p->Position()) - glm::vec2(2, 0)) / 0.1f;
        // 7 * 0.23 = 1.61, plus 0.3 gives 1.91. Any share of the (9, 9) passed to Present would
        // show up as a difference here.
        EXPECT_NEAR(p->Velocity().x, 1.91f * d.x, 1e-4f);
        EXPECT_NEAR(p->Velocity().y, 1.91f * d.y, 1e-4f);
    }
}

TEST(JumpEffects, GroundJumpPuffsAtThePlayer) {
    HeadlessBackend backend;
    GameObject& player = GameObject::Create("Player");
    // The jump component stays inactive, as the test raises its event by hand.
    player.SetActive(false);
    auto& jump = player.AddComponent<PlayerJump>();
    player.GetTransform().SetPosition({3, 4, 0});

    ParticleSystem& jump0 = MakeEmitter("Jump0");
    ParticleSystem& jump1 = MakeEmitter("Jump1");
    auto& effect = GameObject::Create("JumpingEffect").AddComponent<JumpingEffect>();
    effect._jump0PS = &jump0;
    effect._jump1PS = &jump1;
    effect._playerJump = &jump;
    effect._playerTransform = &player.GetTransform();
    effect._jump0ParticleSize = 0.4f;
    effect._lifeTime = 0.7f;

    GameObject& psGo = GameObject::Create("JumpPS");
    auto& own = psGo.AddComponent<ParticleSystem>();
    own.Settings().playOnAwake = false;
    auto& jumpPS = psGo.AddComponent<JumpPS>();
    jumpPS._playerJump = &jump;
    jumpPS._playerTransform = &player.GetTransform();
    // One step lets both effects start with their fields set, so they are listening before the
    // event is raised.
    backend.Step(kDt);

    // Index 0 selects the first emitter. Two listeners answer the same event: one emits into the
    // assigned emitter at the player's position, the other moves its own object there and emits
    // from it.
    jump.PlayerDidJumpEvent.Invoke(0);
    ASSERT_EQ(jump0.ParticleCount(), 1);
    EXPECT_EQ(jump1.ParticleCount(), 0);
    const auto& p = jump0.Particles()[0];
    EXPECT_EQ(p.position, glm::vec3(3, 4, 0));
    EXPECT_FLOAT_EQ(p.startSize, 0.4f);
    EXPECT_FLOAT_EQ(p.startLifetime, 0.7f);
    EXPECT_EQ(own.ParticleCount(), 1);
    EXPECT_EQ(psGo.GetTransform().Position(), glm::vec3(3, 4, 0));
}

}  // namespace
}  // namespace zorbin
