#pragma once

#include <span>

#include <glm/vec2.hpp>

namespace zorbin {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// A point of a contact manifold, as seen from the object receiving the callback: the normal
// points from the other collider towards the receiver (a landing reports (0, 1)).
struct ContactPoint2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float separation = 0.0f;  // negative while the shapes overlap
};

// What OnCollisionEnter2D / OnCollisionExit2D receive. `Collider()` is the incoming collider
// (the other object's), `OtherCollider()` the receiver's own. Exits carry no contact points.
class Collision2D final {
public:
    Collision2D(Collider2D& collider, Collider2D& otherCollider, glm::vec2 relativeVelocity,
                std::span<const ContactPoint2D> contacts)
        : _collider(&collider), _otherCollider(&otherCollider), _relativeVelocity(relativeVelocity),
          _contacts(contacts) {}

    Collider2D& Collider() const { return *_collider; }
    Collider2D& OtherCollider() const { return *_otherCollider; }
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    // Bodies of the incoming and the own collider; null for colliders without a Rigidbody2D.
    Rigidbody2D* Rigidbody() const;
    Rigidbody2D* OtherRigidbody() const;

    // The other body's velocity minus the receiver's, taken when the contact began (ended).
    glm::vec2 RelativeVelocity() const { return _relativeVelocity; }

    int ContactCount() const { return static_cast<int>(_contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return _contacts[static_cast<size_t>(index)]; }
    std::span<const ContactPoint2D> Contacts() const { return _contacts; }

private:
    Collider2D* _collider;
    Collider2D* _otherCollider;
    glm::vec2 _relativeVelocity;
    std::span<const ContactPoint2D> _contacts;
};

}  // namespace zorbin
