#include "game/effects/SceneryManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/effects/ReflectionPlane.h"

namespace zorbin {

namespace {
// Slack on every span: culling and this estimate round differently near a span's edge.
constexpr float kSpanMargin = 0.05f;
}  // namespace

void SceneryManager::Awake() {
    _sceneLoaded = Runtime::Current().SceneLoadedEvent.Add(*this, [this](Scene&, LoadSceneMode mode) {
        if (mode == LoadSceneMode::Single) Restart();
    });
}

bool SceneryManager::AddDrift(GameObject& object, const glm::vec3& velocity, std::string& error) {
    Transform& t = object.GetTransform();
    if (t.Parent()) {
        error = "'" + object.Name() + "' has a parent: only a root object drifts";
        return false;
    }
    if (velocity.z != 0.0f) {
        error = "'" + object.Name() + "' would change its depth";
        return false;
    }
    std::vector<Renderer*> renderers;
    object.GetComponentsInChildren(renderers, true);
    if (renderers.empty()) {
        error = "'" + object.Name() + "' has no renderer";
        return false;
    }
    // A sphere about the object's position holding every box it may show, however it turns.
    const glm::vec3 at = t.Position();
    float radius = 0.0f;
    for (Renderer* r : renderers) {
        const Bounds b = r->WorldBounds();
        radius = std::max(radius, glm::length(glm::abs(b.center - at) + b.extents));
    }
    if (_objects.empty()) {
        _nearZ = at.z - radius;
        _farZ = at.z + radius;
    } else {
        _nearZ = std::min(_nearZ, at.z - radius);
        _farZ = std::max(_farZ, at.z + radius);
    }
    for (Renderer* r : renderers) _layers |= 1u << r->GetGameObject().Layer();
    // A still component of a drift only loses the sign of a zero in its first step.
    _objects.push_back({Handle<GameObject>(&object), &t, at, at.z + 0.0f});
    _x.push_back(at.x);
    _vx.push_back(velocity.x);
    _y.push_back(at.y);
    _vy.push_back(velocity.y);
    _rising = _rising || velocity.y != 0.0f;
    _shownX.push_back(at.x);
    _radius.push_back(radius);
    return true;
}

void SceneryManager::Restart() {
    if (!_moved) return;
    _moved = false;
    for (size_t i = 0; i < _objects.size(); ++i) {
        _x[i] = _objects[i].start.x;
        _y[i] = _objects[i].start.y;
        _shownX[i] = _objects[i].start.x;
        if (_objects[i].object.IsAlive()) _objects[i].transform->SetPosition(_objects[i].start);
    }
}

void SceneryManager::LateUpdate() {
    _lastWritten = 0;
    if (_objects.empty()) return;
    _moved = true;
    // Every drift takes this frame's step, the sum MoveInDirection makes for each component
    // (depth never changes, height only where some drift rises or sinks).
    const float dt = Time::DeltaTime();
    const size_t n = _objects.size();
    if (_rising)
        for (size_t i = 0; i < n; ++i) _y[i] = _y[i] + _vy[i] * dt;
    const bool bounded = CollectSpans();
    for (size_t i = 0; i < n; ++i) {
        const float x = _x[i] + _vx[i] * dt;
        _x[i] = x;
        const float shown = _shownX[i], r = _radius[i];
        // Drifts move along x one way: the object lies between where it is shown and where
        // it is, so that stretch is what must stay out of view.
        if (bounded && !InView(std::min(shown, x) - r, std::max(shown, x) + r)) continue;
        if (!_objects[i].object.IsAlive()) continue;
        _objects[i].transform->SetPosition({x, _rising ? _y[i] : _y[i] + 0.0f, _objects[i].depth});
        _shownX[i] = x;
        ++_lastWritten;
    }
}

bool SceneryManager::InView(float min, float max) const {
    for (size_t s = 0; s < _spanCount; ++s)
        if (max >= _spans[s].min && min <= _spans[s].max) return true;
    return false;
}

bool SceneryManager::CollectSpans() {
    _spanCount = 0;
    if (!RenderSystem::HasCurrent()) return true;  // nothing renders, nothing is seen
    // The water's mirror renders for every camera about to draw the water.
    const ReflectionPlane* water = _reflection.Get();
    const Renderer* surface = water ? water->_renderer.Get() : nullptr;
    const bool mirrored = water && surface && water->IsActiveAndEnabled() && (water->_reflectLayers & _layers);
    const uint32_t waterBit = mirrored ? 1u << surface->GetGameObject().Layer() : 0u;
    const glm::mat4 reflection = mirrored ? water->Reflection() : glm::mat4(1.0f);
    for (Camera* camera : RenderSystem::Get().Cameras()) {
        if (!camera->IsActiveAndEnabled()) continue;
        const bool seesDrifts = camera->CullingMask() & _layers;
        const bool seesMirror = camera->CullingMask() & waterBit;
        if (!seesDrifts && !seesMirror) continue;
        const glm::mat4 clipToWorld = glm::inverse(camera->ProjectionMatrix() * camera->WorldToCameraMatrix());
        if (seesDrifts && !AddSpan(clipToWorld, nullptr)) return false;
        // The mirror keeps the viewer's side planes, turned over by the reflection, and only
        // moves its near and far planes: what it sees lies within the reflected side planes.
        if (seesMirror && !AddSpan(clipToWorld, &reflection)) return false;
    }
    // A view and its mirror mostly overlap: one span then, so that most drifts meet one test.
    std::sort(_spans.begin(), _spans.begin() + static_cast<std::ptrdiff_t>(_spanCount),
              [](const Span& a, const Span& b) { return a.min < b.min; });
    size_t merged = 0;
    for (size_t s = 0; s < _spanCount; ++s) {
        if (merged > 0 && _spans[s].min <= _spans[merged - 1].max)
            _spans[merged - 1].max = std::max(_spans[merged - 1].max, _spans[s].max);
        else
            _spans[merged++] = _spans[s];
    }
    _spanCount = merged;
    return true;
}

bool SceneryManager::AddSpan(const glm::mat4& clipToWorld, const glm::mat4* reflection) {
    if (_spanCount == kMaxSpans) return false;
    Span span{INFINITY, -INFINITY};
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            // The edge of the view through this corner, from the near plane outwards; the far
            // plane is left out (a mirror's is tilted), which only widens the span.
            const glm::vec4 nearH = clipToWorld * glm::vec4(sx, sy, -1.0f, 1.0f);
            const glm::vec4 farH = clipToWorld * glm::vec4(sx, sy, 1.0f, 1.0f);
            if (!(nearH.w > 0.0f) || !(farH.w > 0.0f)) return false;
            glm::vec3 from = glm::vec3(nearH) / nearH.w;
            glm::vec3 to = glm::vec3(farH) / farH.w;
            if (reflection) {
                from = glm::vec3(*reflection * glm::vec4(from, 1.0f));
                to = glm::vec3(*reflection * glm::vec4(to, 1.0f));
            }
            const glm::vec3 dir = to - from;
            // An edge that never reaches the drifts' depth, or starts within it, bounds nothing.
            if (!(dir.z > 0.0f) || !(from.z < _nearZ)) return false;
            for (const float z : {_nearZ, _farZ}) {
                const float x = from.x + dir.x * ((z - from.z) / dir.z);
                if (!std::isfinite(x)) return false;
                span.min = std::min(span.min, x);
                span.max = std::max(span.max, x);
            }
        }
    }
    _spans[_spanCount++] = {span.min - kSpanMargin, span.max + kSpanMargin};
    return true;
}

}  // namespace zorbin
