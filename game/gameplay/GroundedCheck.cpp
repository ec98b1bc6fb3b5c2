/*
 * Tracks touched objects in a table that collision enter fills and collision exit packs, and
 * samples a ground normal by circle cast each physics step. The first _numberOfTouchingGrounds
 * pointers in _entries are the live ones, and the tag and position getters read the last of them.
 * Awake has to run before the callbacks, since it points _entries at _storage.
 */
#include "game/gameplay/GroundedCheck.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorbin {

void GroundedCheck::Awake() {
    _rigidbody2D = GetComponent<Rigidbody2D>();
    for (size_t i = 0; i < _entries.size(); ++i) _entries[i] = &_storage[i];
}

glm::vec2 GroundedCheck::GroundNormal() const {
    // The cast's normal wins over the contact's; with neither, the result is the zero vector.
    if (_circleCastNormal) return *_circleCastNormal;
    if (_numberOfTouchingGrounds >= 1) return _entries[static_cast<size_t>(_numberOfTouchingGrounds - 1)]->normal;
    return {0.0f, 0.0f};
}

std::optional<std::string_view> GroundedCheck::GroundTag() const {
    if (_numberOfTouchingGrounds == 0) return std::nullopt;
    return std::string_view(_entries[static_cast<size_t>(_numberOfTouchingGrounds - 1)]->colliderTag);
}

glm::vec2 GroundedCheck::GroundHitPos() const {
    if (_numberOfTouchingGrounds == 0) return {0.0f, 0.0f};
    return _entries[static_cast<size_t>(_numberOfTouchingGrounds - 1)]->pos;
}

void GroundedCheck::FixedUpdate() {
    if (!_rigidbody2D) return;
    const int n = Physics2D::CircleCastNonAlloc(_rigidbody2D->Position(), _radius, {0.0f, -1.0f}, _raycastHits,
                                                _groundNormalCheckDistance, _groundLayerMask);
    if (n >= 1) {
        // Of several hits the most upward normal is kept: (0, 1) beats (0.7, 0.7).
        glm::vec2 best = _raycastHits[0].normal;
        for (int i = 1; i < n; ++i)
            if (_raycastHits[static_cast<size_t>(i)].normal.y > best.y) best = _raycastHits[static_cast<size_t>(i)].normal;
        _circleCastNormal = best;
    } else {
        _circleCastNormal.reset();
    }
    // Saved for the enter event, whose listeners receive this value rather than one read during
    // the collision.
    _prevRigidbody2DVelocity = _rigidbody2D->Velocity();
}

int GroundedCheck::Find(const GameObject* go) const {
    for (int i = 0; i < _numberOfTouchingGrounds; ++i)
        if (_entries[static_cast<size_t>(i)]->gameObject.Get() == go) return i;
    return -1;
}

void GroundedCheck::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = &collision.GetGameObject();
    int index = Find(other);
    if (index < 0) {
        // The table is full: a 17th surface is not tracked (its end is then a no-op too).
        if (_numberOfTouchingGrounds >= kMaxNumberOfTouchingGrounds) return;
        index = _numberOfTouchingGrounds++;
        // A reused slot may still hold the object of an earlier contact. Clearing it makes the
        // IsAlive test below treat the entry as new; a repeated enter of a tracked object only
        // refreshes position and normal.
        _entries[static_cast<size_t>(index)]->gameObject.Reset();
    }
    CastHitInfo2D& entry = *_entries[static_cast<size_t>(index)];
    if (collision.ContactCount() > 0) {
        entry.pos = collision.GetContact(0).point;
        entry.normal = collision.GetContact(0).normal;
    }
    if (!entry.gameObject.IsAlive()) {
        entry.gameObject = Handle<GameObject>(other);
        entry.colliderTag = other->Tag();
        GroundCollisionEnterEvent.Invoke(entry, _prevRigidbody2DVelocity, _numberOfTouchingGrounds);
    }
    if (_numberOfTouchingGrounds >= 2) {
        const std::string& first = _entries[0]->colliderTag;
        // Comparing with the first tag is enough to find a difference, and the break limits it to
        // one event per enter.
        for (int i = 1; i < _numberOfTouchingGrounds; ++i) {
            if (_entries[static_cast<size_t>(i)]->colliderTag != first) {
                TouchingMultipleSurfacesWithDifferentTagsEvent.Invoke();
                break;
            }
        }
    }
}

void GroundedCheck::OnCollisionExit2D(const Collision2D& collision) {
    const int index = Find(&collision.GetGameObject());
    if (index < 0) {
        // An untracked object's exit reports loss of ground only when the table is empty.
        if (_numberOfTouchingGrounds == 0) NotGroundedEvent.Invoke();
        return;
    }
    const int last = _numberOfTouchingGrounds - 1;
    // Swapping pointers keeps the live ones packed and the freed slot available. Removing A from
    // A, B, C leaves C, B, so B is then read as the current ground.
    if (_numberOfTouchingGrounds >= 2 && index != last)
        std::swap(_entries[static_cast<size_t>(index)], _entries[static_cast<size_t>(last)]);
    --_numberOfTouchingGrounds;
    if (_numberOfTouchingGrounds == 0) NotGroundedEvent.Invoke();
}

}  // namespace zorbin
