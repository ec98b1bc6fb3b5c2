/*
 * Turns anchors, pivot, offsets and the parent's rectangle into a rectangle, and keeps the
 * Transform's local x, y in step with it. Sizes come down the hierarchy: GetRect asks the parent,
 * which asks its own, up to a root set by SetRootSize. The epoch is shared by all instances, so
 * one Touch makes every cached rectangle stale. Position runs both ways: SyncTransform writes the
 * computed place, and AdoptOutsideMove folds a difference found since that write into the anchored
 * position. A new value that shapes the rectangle needs a Touch, or GetRect would keep returning
 * the old one.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRoles.h"

namespace zorbin {

RectTransform::RectTransform() {
    UIRoles::Add(this, kUIRoleRect);
    Touch();
}
RectTransform::~RectTransform() {
    UIRoles::Remove(this);
    Touch();
}

RectTransform* RectTransform::Find(const GameObject& go) {
    // The cast relies on kUIRoleRect being registered by RectTransform alone.
    return static_cast<RectTransform*>(UIRoles::Find(go, kUIRoleRect));
}

RectTransform& RectTransform::Of(GameObject& go) {
    if (auto* rt = Find(go)) return *rt;
    return go.AddComponent<RectTransform>();
}

const std::vector<RectTransform::RoleEntry>& RectTransform::UIComponents() const {
    const auto& all = GetGameObject().Components();
    const Component* last = all.empty() ? nullptr : all.back().get();
    // Components are only appended, and removed at the end of a frame: the count and the last
    // one tell whether the list is still the one seen.
    if (all.size() != _seenCount || last != _seenLast) {
        _seenCount = all.size();
        _seenLast = last;
        _uiComponents.clear();
        for (const auto& c : all)
            if (const uint16_t roles = UIRoles::Of(c.get())) _uiComponents.push_back({c.get(), roles});
    }
    return _uiComponents;
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    if (!parent) return nullptr;
    // Rectangles are asked for their parent many times a frame; the answer changes only with
    // the parent.
    if (parent != _parentSeen || !_parentRect) {
        _parentSeen = parent;
        // A parent without a rectangle leaves the handle empty, so the lookup repeats on each call
        // and finds one added later.
        _parentRect = Handle<RectTransform>(Find(parent->GetGameObject()));
    }
    return _parentRect.Get();
}

Rect RectTransform::ParentLocalRect() const {
    if (RectTransform* p = ParentRect()) return p->GetRect();
    // Without a parent rectangle the anchors span nothing, and the size is _sizeDelta alone.
    return {};
}

Rect RectTransform::GetRect() const {
    if (_isRoot) return {-_pivot.x * _rootSize.x, -_pivot.y * _rootSize.y, _rootSize.x, _rootSize.y};
    const Transform& t = GetTransform();
    if (_rectEpoch == _epoch && _rectVersion == t.ChangeVersion() && _rectParent == t.Parent()) return _rect;
    const Rect parent = ParentLocalRect();
    // The anchor span plus the delta: a parent 200 wide, anchors 0 to 1 and delta -20 give 180;
    // with pivot 0.5, x is -90.
    const glm::vec2 size = (_anchorMax - _anchorMin) * parent.Size() + _sizeDelta;
    _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    _rectEpoch = _epoch;
    _rectVersion = t.ChangeVersion();
    _rectParent = t.Parent();
    return _rect;
}

glm::vec2 RectTransform::PivotPositionInParent() const {
    const Rect parent = ParentLocalRect();
    const glm::vec2 a0 = parent.Min() + _anchorMin * parent.Size();
    const glm::vec2 a1 = parent.Min() + _anchorMax * parent.Size();
    // The pivot picks the reference point between the anchors: a parent spanning -100..100,
    // anchors 0 and 1, pivot 0.5 and anchored position 10 give 0 + 10 = 10.
    return a0 + (a1 - a0) * _pivot + _anchoredPosition;
}

void RectTransform::AdoptOutsideMove() const {
    // Before the first write there is nothing to compare with, and a root's position is not
    // managed here.
    if (!_hasWritten || _isRoot) return;
    const glm::vec3& local = GetTransform().LocalPosition();
    const glm::vec2 now(local.x, local.y);
    if (now != _written) {
        // With 10 written and 15 found, the anchored position grows by 5; updating _written keeps
        // the same move from being added twice.
        _anchoredPosition += now - _written;
        _written = now;
    }
}

glm::vec2 RectTransform::AnchoredPosition() const {
    AdoptOutsideMove();
    return _anchoredPosition;
}

void RectTransform::SyncTransform() {
    if (_isRoot) return;
    AdoptOutsideMove();
    const glm::vec2 p = PivotPositionInParent();
    Transform& t = GetTransform();
    const glm::vec3& local = t.LocalPosition();
    // Local z belongs to other code and is kept.
    if (local.x != p.x || local.y != p.y) t.SetLocalPosition({p.x, p.y, local.z});
    // Must match what the Transform now holds, or the next AdoptOutsideMove would mistake the
    // difference for an outside move.
    _written = p;
    _hasWritten = true;
}

void RectTransform::SetRootSize(glm::vec2 size) {
    if (_isRoot && _rootSize == size) return;
    _isRoot = true;
    _rootSize = size;
    Touch();
}

// Setters that change nothing leave every cached rectangle valid (layout groups set their
// children's values every frame).
void RectTransform::SetAnchorMin(glm::vec2 v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(glm::vec2 v) { SetAnchors(_anchorMin, v); }
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    AdoptOutsideMove();
    if (min != _anchorMin || max != _anchorMax) {
        _anchorMin = min;
        _anchorMax = max;
        Touch();
    }
    SyncTransform();
}
void RectTransform::SetPivot(glm::vec2 v) {
    AdoptOutsideMove();
    if (v != _pivot) {
        _pivot = v;
        Touch();
    }
    SyncTransform();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    // Take in a pending outside move before overwriting it; otherwise SyncTransform would add that
    // move on top of v.
    AdoptOutsideMove();
    _anchoredPosition = v;
    SyncTransform();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    AdoptOutsideMove();
    if (v != _sizeDelta) {
        _sizeDelta = v;
        Touch();
    }
    SyncTransform();
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // OffsetMin also adopts an outside move, so the edits below start from current values.
    const glm::vec2 offset = v - OffsetMin();
    Touch();
    _sizeDelta -= offset;
    // Holds the opposite corner still: size 100, pivot 0.5, position 0 has offsets -50 and 50;
    // setting the minimum to -30 gives size 80, position 10, and the maximum stays 50.
    _anchoredPosition += offset * (glm::vec2(1.0f) - _pivot);
    SyncTransform();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 offset = v - OffsetMax();
    Touch();
    _sizeDelta += offset;
    _anchoredPosition += offset * _pivot;
    SyncTransform();
}

void RectTransform::Stretch(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    Touch();
    _anchorMin = glm::vec2(0.0f);
    _anchorMax = glm::vec2(1.0f);
    // Has to come before _anchoredPosition is assigned, or SyncTransform would add the outside
    // move to the new value.
    AdoptOutsideMove();
    _sizeDelta = offsetMax - offsetMin;
    _anchoredPosition = offsetMin + _sizeDelta * _pivot;
    SyncTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Rect parent = ParentLocalRect();
    glm::vec2 sd = _sizeDelta;
    // Solves GetRect's size formula for the delta: size 150 in a parent of 200 with anchors 0.25
    // and 0.75 needs 150 - 100 = 50.
    sd[i] = size - parent.Size()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    AdoptOutsideMove();
    const float anchor = end ? 1.0f : 0.0f;
    Touch();
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // Both anchors sit on the chosen edge, so this is the pivot's distance from it: Right, inset
    // 10, size 100, pivot 0.5 gives -10 - 50 = -60.
    _anchoredPosition[axis] = end ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    SyncTransform();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const Rect r = GetRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.x, r.y, 0.0f}), t.TransformPoint({r.x, r.y + r.height, 0.0f}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0.0f}), t.TransformPoint({r.x + r.width, r.y, 0.0f})};
}

Rect RectTransform::ScreenRect() const {
    const auto c = WorldCorners();
    // Starting from a real corner and growing over all four keeps the bounds right for a rotated
    // rectangle.
    glm::vec2 mn(c[0]), mx(c[0]);
    for (const auto& p : c) {
        mn = glm::min(mn, glm::vec2(p));
        mx = glm::max(mx, glm::vec2(p));
    }
    return Rect::MinMax(mn, mx);
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const {
    // Screen-space canvases are drawn flat: the point is taken straight through the plane.
    const glm::mat4 inv = GetTransform().WorldToLocalMatrix();
    const glm::vec4 p = inv * glm::vec4(screen, 0.0f, 1.0f);
    const glm::vec4 dir = inv * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
    // The screen's depth axis runs along the plane, so there is no single crossing; only a point
    // already on the plane succeeds.
    if (std::abs(dir.z) < 1e-6f) {
        local = glm::vec2(p);
        return std::abs(p.z) < 1e-6f;
    }
    // Solves p.z + s * dir.z = 0, the step along the depth axis that lands on the local plane.
    const float s = -p.z / dir.z;
    local = glm::vec2(p) + glm::vec2(dir) * s;
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

}  // namespace zorbin
