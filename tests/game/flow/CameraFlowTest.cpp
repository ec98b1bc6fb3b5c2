/*
 * Tests a follow camera by stepping a headless engine and comparing the camera body with a target
 * body that moves at a set velocity. Each test builds its own Rig, places the target, then calls
 * Step(0.0f) so the camera starts before any physics runs. Later steps of kDt move the target, and
 * the tests read back the point being chased and the camera's own position or velocity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/GameCameraFollow.h"

namespace zorbin::test {
namespace {

constexpr float kDt = 0.02f;  // one physics step per frame

// A kinematic stand-in for the player and the camera body chasing it.
struct Rig {
    Rig() {
        GameObject& t = GameObject::Create("Target");
        target = &t.AddComponent<Rigidbody2D>();
        target->SetBodyType(RigidbodyType2D::Kinematic);
        GameObject& c = GameObject::Create("Camera");
        body = &c.AddComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Kinematic);
        follow = &c.AddComponent<GameCameraFollow>();
        follow->_targetRigidBody2D = target;
    }
    void Place(glm::vec2 p, glm::vec2 v) {
        target->SetPosition(p);
        target->SetVelocity(v);
    }
    // Declared first, so the backend exists before the constructor body creates objects and is
    // destroyed after the other members. The pointers below do not own what they point to.
    HeadlessBackend backend;
    Rigidbody2D* target = nullptr;
    Rigidbody2D* body = nullptr;
    GameCameraFollow* follow = nullptr;
};

TEST(CameraFlow, StartsExactlyAtTheTargetPlusOffset) {
    Rig rig;
    rig.Place({7.0f, 3.0f}, {0, 0});
    rig.backend.Step(0.0f);  // starts, no physics step
    const glm::vec3 o = rig.follow->_offset;
    EXPECT_EQ(rig.follow->GetTransform().Position(), glm::vec3(7.0f + o.x, 3.0f + o.y, o.z));
    EXPECT_EQ(rig.body->Position(), glm::vec2(7.0f + o.x, 3.0f + o.y));
    EXPECT_EQ(rig.body->Velocity(), glm::vec2(0.0f));
}

TEST(CameraFlow, LookAheadGrowsWithForwardSpeed) {
    // back is 0.5 at rest or moving backwards and shrinks linearly to 0 at speed 5: 2.5 gives 0.5
    // * (1 - 2.5 / 5) = 0.25.
    struct Case {
        float speed, back;
    } cases[] = {{0.0f, 0.5f}, {2.5f, 0.25f}, {5.0f, 0.0f}, {9.0f, 0.0f}, {-3.0f, 0.5f}};
    for (const Case& c : cases) {
        Rig rig;
        rig.Place({10.0f, 4.0f}, {c.speed, 0.0f});
        rig.backend.Step(0.0f);
        // Read before the step because the expected point uses the old position; at speed 9 the
        // target moves 0.18 in one step, far beyond the tolerance.
        const glm::vec2 before = rig.target->Position();
        rig.backend.Step(kDt);
        const glm::vec3 o = rig.follow->_offset;
        EXPECT_NEAR(rig.follow->TargetPosition().x, before.x + o.x - c.back, 1e-4f) << c.speed;
        EXPECT_NEAR(rig.follow->TargetPosition().y, before.y + o.y, 1e-4f) << c.speed;
    }
}

TEST(CameraFlow, NeverGoesBelowTheFloor) {
    Rig rig;
    rig.follow->_offset = {2.5f, 1.6f, -11.0f};
    rig.Place({0.0f, 1.0f}, {3.0f, -6.0f});  // falling out of the level
    rig.backend.Step(0.0f);
    float lowest = 1e9f;
    // 150 steps are 3 s, so the target falls 18 units, from 1 to -17.
    for (int i = 0; i < 150; ++i) {
        rig.backend.Step(kDt);
        EXPECT_GE(rig.follow->TargetPosition().y, GameCameraFollow::kMinHeight);
        lowest = std::min(lowest, rig.follow->GetTransform().Position().y);
    }
    EXPECT_LT(rig.target->Position().y, -10.0f);
    EXPECT_GE(lowest, GameCameraFollow::kMinHeight);
    // The upper bound shows that the camera really came down to the floor rather than staying high
    // above it.
    EXPECT_NEAR(lowest, GameCameraFollow::kMinHeight, 0.05f);
}

TEST(CameraFlow, WithoutATargetDecaysByPointNinetySevenWhilePulledToTheLastPoint) {
    Rig rig;
    rig.Place({0.0f, 3.0f}, {8.0f, 0.0f});
    rig.backend.Step(0.0f);
    rig.backend.RunFrames(30, kDt);
    const glm::vec2 last = rig.follow->TargetPosition();
    rig.follow->SetTargetRigidBody2D(nullptr);
    // Knock it off so there is speed to lose.
    rig.body->SetVelocity({6.0f, 2.0f});
    for (int i = 0; i < 40; ++i) {
        const glm::vec2 p = rig.body->Position();
        const glm::vec2 v = rig.body->Velocity();
        rig.backend.Step(kDt);
        EXPECT_EQ(rig.follow->TargetPosition(), last);
        for (int a = 0; a < 2; ++a) {
            const float d = last[a] - p[a];
            const float pow = a == 0 ? 1.0f : 1.4f;
            // The absolute value keeps pow from returning NaN for a negative base with exponent
            // 1.4; the sign is put back separately. With v = 6 and d = 1 on x, pull is 0.4 and the
            // new speed 0.97 * 6.4 = 6.208.
            const float pull = kDt * 20.0f * (d < 0 ? -1.0f : 1.0f) * std::pow(std::fabs(d), pow);
            EXPECT_NEAR(rig.body->Velocity()[a], 0.97f * (v[a] + pull), 1e-3f) << "step " << i << " axis " << a;
        }
    }
}

}  // namespace
}  // namespace zorbin::test
