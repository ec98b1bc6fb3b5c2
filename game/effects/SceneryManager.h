#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Camera;
class ReflectionPlane;
class Transform;

// Drifts a level's scenery (its clouds) along the whole level while moving only what a camera
// can see. Every drift is advanced each frame in a flat array, step for step as
// MoveInDirection would, so its position is the same to the last bit; a transform is written
// only while the object, where it is now or where its transform still shows it, lies within the
// x-span some camera (or that camera's mirror in the water) sees at the drifts' depth. An
// object left behind is then one no camera sees at either place, so the picture is that of
// moving everything. A level load (of any scene, replacing the others) puts every drift back
// at its start.
class SceneryManager final : public Component {
public:
    // After everything that places the cameras.
    static constexpr int kExecutionOrder = 10000;

    SceneryManager() { SetExecutionOrder(kExecutionOrder); }

    void Awake() override;
    void LateUpdate() override;

    // Drifts `object` from where it stands at `velocity` (world units per second of game time).
    // The object must be a root with a renderer to bound it (it may turn, as a billboard does,
    // but keeps its size) and must keep its depth: false with `error` otherwise, and nothing is
    // kept.
    bool AddDrift(GameObject& object, const glm::vec3& velocity, std::string& error);

    // The water whose mirror views count as seen.
    Handle<ReflectionPlane> _reflection;

    int DriftCount() const { return static_cast<int>(_objects.size()); }
    GameObject* DriftObject(int i) const { return _objects[static_cast<size_t>(i)].object.Get(); }
    glm::vec3 DriftVelocity(int i) const {
        const auto at = static_cast<size_t>(i);
        return {_vx[at], _vy[at], 0.0f};
    }
    // Transforms written in the last frame.
    int LastWritten() const { return _lastWritten; }

private:
    struct Span {
        float min = 0.0f, max = 0.0f;
    };
    struct Drifter {
        Handle<GameObject> object;
        Transform* transform = nullptr;
        glm::vec3 start{0.0f};
        float depth = 0.0f;
    };
    static constexpr size_t kMaxSpans = 8;

    void Restart();
    // The x-spans the cameras see between the drifts' nearest and farthest depth; false when
    // some camera's view there has no bound (everything counts as seen then).
    bool CollectSpans();
    // The span seen through a camera's clip space (its inverse view-projection), reflected
    // for a mirror's view.
    bool AddSpan(const glm::mat4& clipToWorld, const glm::mat4* reflection);
    bool InView(float min, float max) const;

    std::vector<Drifter> _objects;
    // Kept apart from the objects, so that the per-frame pass reads only what it needs.
    std::vector<float> _x, _vx, _y, _vy;
    bool _rising = false;
    std::vector<float> _shownX;
    std::vector<float> _radius;
    float _nearZ = 0.0f, _farZ = 0.0f;
    uint32_t _layers = 0;
    std::array<Span, kMaxSpans> _spans{};
    size_t _spanCount = 0;
    bool _moved = false;
    int _lastWritten = 0;
    Subscription _sceneLoaded;
};

}  // namespace zorbin
