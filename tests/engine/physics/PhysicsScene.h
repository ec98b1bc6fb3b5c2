/*
 * Gives the physics tests a fixture that holds a headless backend and builds simple objects, plus
 * two components that observe or drive them. Steps runs frames of exactly one fixed step, so tests
 * can count time in steps. Contact callbacks on an object given to Listen append lines to the
 * fixture's log, while FixedAction runs test code inside those same steps.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorbin::test {

// Writes every physics callback it receives as "<object> <Kind> <other object>" and keeps the
// last collision as seen by its object.
class ContactLog final : public Component {
public:
    // Keeps only a pointer, so the vector has to outlive this component. Several listeners may
    // share one vector; their lines then appear in the order of the callbacks.
    explicit ContactLog(std::vector<std::string>& log) : _log(&log) {}
    void OnCollisionEnter2D(const Collision2D& c) override { Record("Enter", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Record("Exit", c); }
    void OnTriggerEnter2D(Collider2D& other) override { Write("TriggerEnter", other.GetGameObject().Name()); }
    void OnTriggerExit2D(Collider2D& other) override { Write("TriggerExit", other.GetGameObject().Name()); }

    // Filled during the callback so that a test can read the values after the steps have run; the
    // pointers own nothing.
    struct Seen {
        glm::vec2 normal{0.0f};
        glm::vec2 point{0.0f};
        glm::vec2 relativeVelocity{0.0f};
        int contactCount = 0;
        Collider2D* collider = nullptr;
        Collider2D* otherCollider = nullptr;
        Rigidbody2D* rigidbody = nullptr;
        Rigidbody2D* otherRigidbody = nullptr;
    };
    Seen lastEnter;

private:
    void Record(const char* kind, const Collision2D& c) {
        // Compares text, since comparing the char pointers would test addresses.
        if (std::string(kind) == "Enter") {
            lastEnter.contactCount = c.ContactCount();
            // Contact 0 is read only when there is one; otherwise normal and point become zero.
            lastEnter.normal = c.ContactCount() ? c.GetContact(0).normal : glm::vec2(0.0f);
            lastEnter.point = c.ContactCount() ? c.GetContact(0).point : glm::vec2(0.0f);
            lastEnter.relativeVelocity = c.RelativeVelocity();
            lastEnter.collider = &c.Collider();
            lastEnter.otherCollider = &c.OtherCollider();
            lastEnter.rigidbody = c.Rigidbody();
            lastEnter.otherRigidbody = c.OtherRigidbody();
        }
        Write(kind, c.GetGameObject().Name());
    }
    void Write(const char* kind, const std::string& other) {
        _log->push_back(GetGameObject().Name() + " " + kind + " " + other);
    }
    std::vector<std::string>* _log;
};

// Runs a callback in every FixedUpdate: scripted game code inside the real loop.
class FixedAction final : public Component {
public:
    explicit FixedAction(std::function<void()> action) : _action(std::move(action)) {}
    void FixedUpdate() override { _action(); }

private:
    std::function<void()> _action;
};

// One frame of 0.02 s is exactly one fixed step.
class PhysicsScene : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void Steps(int n) { backend.RunFrames(n, kStep); }

    // No Rigidbody2D is added, which makes this static scenery. The size is the full width and
    // height: a box 1 high centred at y = -0.5 has its top at 0.
    GameObject& StaticBox(const std::string& name, glm::vec2 center, glm::vec2 size) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition({center, 0.0f});
        go.AddComponent<BoxCollider2D>().SetSize(size);
        return go;
    }
    // A floor whose top is at y = 0.
    GameObject& Ground(const std::string& name = "ground") { return StaticBox(name, {0.0f, -0.5f}, {20.0f, 1.0f}); }

    // With the default radius, a ball resting on Ground has its centre at y = 0.25.
    GameObject& Ball(const std::string& name, glm::vec2 center, float radius = 0.25f) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition({center, 0.0f});
        go.AddComponent<Rigidbody2D>();
        go.AddComponent<CircleCollider2D>().SetRadius(radius);
        return go;
    }
    ContactLog& Listen(GameObject& go) { return go.AddComponent<ContactLog>(log); }

    // Declared before backend, so it is destroyed after it and a listener could still write while
    // the backend goes down.
    std::vector<std::string> log;
    HeadlessBackend backend;
};

}  // namespace zorbin::test
