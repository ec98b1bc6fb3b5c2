#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace zorbin {

namespace {

// How far content pulled past its end follows the finger: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return RectTransform::Find(GetGameObject());
}

Rect ScrollRect::ViewBounds() {
    RectTransform* v = Viewport();
    return v ? v->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() {
    RectTransform* c = _content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return {};
    c->SyncTransform();
    const glm::mat4 toView = v->GetTransform().WorldToLocalMatrix() * c->GetTransform().LocalToWorldMatrix();
    const Rect r = c->GetRect();
    glm::vec2 mn(INFINITY), mx(-INFINITY);
    const glm::vec2 corners[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
    for (const glm::vec2& p : corners) {
        const glm::vec2 q(toView * glm::vec4(p, 0.0f, 1.0f));
        mn = glm::min(mn, q);
        mx = glm::max(mx, q);
    }
    Rect bounds = Rect::MinMax(mn, mx);
    // Content smaller than the view counts as view-sized, placed by its pivot: it rests at the
    // start, centre or end of the view accordingly.
    const Rect view = v->GetRect();
    const glm::vec2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = view.Size()[axis] - bounds.Size()[axis];
        if (excess <= 0.0f) continue;
        if (axis == 0) {
            bounds.x -= excess * pivot.x;
            bounds.width = view.width;
        } else {
            bounds.y -= excess * pivot.y;
            bounds.height = view.height;
        }
    }
    return bounds;
}

glm::vec2 ScrollRect::NormalizedPosition() {
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    glm::vec2 n(0.0f);
    // Content that fits the view has nothing to scroll: 0, or 1 when it stands past the start.
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = content.Size()[axis] - view.Size()[axis];
        if (hidden <= 0.0f)
            n[axis] = view.Min()[axis] > content.Min()[axis] + 1e-3f ? 1.0f : 0.0f;
        else
            n[axis] = (view.Min()[axis] - content.Min()[axis]) / hidden;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = _content.Get();
    if (!c) return;
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const float hidden = content.Size()[axis] - view.Size()[axis];
    const float wantedMin = view.Min()[axis] - value * hidden;
    const float delta = wantedMin - content.Min()[axis];
    if (std::fabs(delta) > 0.001f) {
        glm::vec2 p = c->AnchoredPosition();
        p[axis] += delta;
        c->SetAnchoredPosition(p);
        _velocity[axis] = 0.0f;
    }
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect view = ViewBounds();
    Rect content = ContentBounds();
    content.x += delta.x;
    content.y += delta.y;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Enabled(axis)) continue;
        const float minOffset = view.Min()[axis] - content.Min()[axis];
        const float maxOffset = view.Max()[axis] - content.Max()[axis];
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
    RectTransform* c = _content.Get();
    if (!c) return;
    const glm::vec2 now = c->AnchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) c->SetAnchoredPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = Viewport();
    RectTransform* c = _content.Get();
    if (!v || !c || !IsActiveAndEnabled()) return;
    // From where the finger went down: the content keeps under the finger, the drag
    // threshold included.
    v->ScreenPointToLocal(e.pressPosition, _pointerStartLocal);
    _contentStartPosition = c->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = Viewport();
    RectTransform* c = _content.Get();
    if (!_dragging || !v || !c || !IsActiveAndEnabled()) return;
    glm::vec2 local;
    if (!v->ScreenPointToLocal(e.position, local)) return;
    glm::vec2 position = _contentStartPosition + (local - _pointerStartLocal);
    const glm::vec2 offset = CalculateOffset(position - c->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], view.Size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = _content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    // The wheel as the mouse reports it: y > 0 away from the user (show what is above),
    // x > 0 to the right (show what is to the right). The content moves the other way.
    const glm::vec2 wheel = e.scrollDelta;
    glm::vec2 delta(-wheel.x, -wheel.y);
    // A view that scrolls along one axis only takes the stronger wheel axis along it, "down"
    // or "right" being towards the end of the list.
    if (vertical && !horizontal && std::fabs(wheel.x) > std::fabs(wheel.y)) delta.y = wheel.x;
    if (horizontal && !vertical && std::fabs(wheel.y) > std::fabs(wheel.x)) delta.x = wheel.y;
    glm::vec2 position = c->AnchoredPosition() + delta * scrollSensitivity;
    // Wheel steps stop at the ends, also for elastic views: the spring is for fingers, and a
    // wheel held at the end would otherwise shake the content against it.
    if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::Update() {
    const glm::vec2 wheel = Input::MouseScrollDelta();
    if (wheel == glm::vec2(0.0f) || !Input::MousePresent() || !_content.Get()) return;
    // No enabled event system: interface input is switched off (a transition, a build).
    EventSystem* events = EventSystem::Current();
    if (!events) return;
    RaycastResult hit;
    if (!UISystem::Get().Raycast(Input::MousePosition(), hit)) return;
    // Only the nearest handler scrolls, so an inner list does not move its outer page too.
    if (ExecuteEvents::GetEventHandler<IScrollHandler>(hit.gameObject.Get()) != &GetGameObject()) return;
    PointerEventData e;
    e.eventSystem = events;
    e.position = Input::MousePosition();
    e.scrollDelta = wheel;
    e.pointerCurrentRaycast = hit;
    OnScroll(e);
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = _content.Get();
    if (!c) return;
    const float dt = Time::UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        glm::vec2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                _velocity[axis] = speed;
            } else if (inertia) {
                _velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && dt > 0.0f) {
        const glm::vec2 newVelocity = (c->AnchoredPosition() - _prevPosition) / dt;
        _velocity = glm::mix(_velocity, newVelocity, std::min(dt * 10.0f, 1.0f));
    }
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const glm::vec2 now = c->AnchoredPosition();
    if (!_hasPrev || view != _prevView || content != _prevContent || now != _prevPosition) {
        if (_hasPrev) onValueChanged.Invoke(NormalizedPosition());
        _prevView = view;
        _prevContent = content;
        _prevPosition = now;
        _hasPrev = true;
    }
}

}  // namespace zorbin
