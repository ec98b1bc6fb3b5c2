#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"

namespace zorbin {

class GameObject;
class Rigidbody2D;

// One touching surface of the player's body; entries are created once and reused.
struct CastHitInfo2D {
    glm::vec2 normal{0.0f};
    glm::vec2 pos{0.0f};
    std::string colliderTag;
    Handle<GameObject> gameObject;
};

// What the zorbin touches: a table of the objects whose colliders touch its body (from the
// collision callbacks) and, each step, a short downward circle cast for the ground normal.
class GroundedCheck final : public Component {
public:
    static constexpr int kMaxNumberOfTouchingGrounds = 16;
    static constexpr int kMaxCastHits = 8;

    bool IsGrounded() const { return _numberOfTouchingGrounds > 0; }
    int NumberOfTouchingGrounds() const { return _numberOfTouchingGrounds; }
    glm::vec2 GroundNormal() const;
    // None when nothing is touched.
    std::optional<std::string_view> GroundTag() const;
    glm::vec2 GroundHitPos() const;
    const CastHitInfo2D& Entry(int i) const { return *_entries[static_cast<size_t>(i)]; }

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;

    // (entry, velocity before the impact, count including the new entry)
    Event<const CastHitInfo2D&, glm::vec2, int> GroundCollisionEnterEvent;
    Event<> TouchingMultipleSurfacesWithDifferentTagsEvent;
    Event<> NotGroundedEvent;

    uint32_t _groundLayerMask = ~0u;
    float _radius = 0.075f;
    float _groundNormalCheckDistance = 0.01f;

private:
    int Find(const GameObject* go) const;

    Rigidbody2D* _rigidbody2D = nullptr;
    int _numberOfTouchingGrounds = 0;
    std::array<CastHitInfo2D, kMaxNumberOfTouchingGrounds> _storage;
    std::array<CastHitInfo2D*, kMaxNumberOfTouchingGrounds> _entries{};
    std::array<RaycastHit2D, kMaxCastHits> _raycastHits{};
    std::optional<glm::vec2> _circleCastNormal;
    glm::vec2 _prevRigidbody2DVelocity{0.0f};
};

}  // namespace zorbin
