#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace zorbin {

// The placement of an interface element inside its parent's rectangle: anchors (fractions of
// the parent rectangle), a pivot (fraction of its own rectangle) and offsets. The pivot's
// place in the parent is written to the object's Transform, so rotation, scale and the
// hierarchy work as for any object; a local position written to the Transform by other code
// (an animation, a script) is taken back as a change of the anchored position.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();
    ~RectTransform() override;

    // The object's RectTransform, added when missing.
    static RectTransform& Of(GameObject& go);
    // The object's RectTransform or null.
    static RectTransform* Find(const GameObject& go);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 AnchoredPosition() const;
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    // Corner offsets from the anchors: bottom-left and top-right.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Stretches to the parent with the given insets (left, bottom) and (right, top).
    void Stretch(glm::vec2 offsetMin = glm::vec2(0.0f), glm::vec2 offsetMax = glm::vec2(0.0f));

    // Own rectangle in own local space (the pivot at the origin).
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().Size(); }
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in world space (pixels for a screen canvas): bottom-left, top-left, top-right,
    // bottom-right.
    std::array<glm::vec3, 4> WorldCorners() const;
    // The axis-aligned screen bounds of the world corners.
    Rect ScreenRect() const;
    // The screen point in own local space; false when the plane is seen edge-on.
    bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    RectTransform* ParentRect() const;

    // The interface components of this object (see UIRoles), in component order. Kept until
    // the object's component list changes, so the canvas pass asks no type questions.
    struct RoleEntry {
        Component* component;
        uint16_t roles;
    };
    const std::vector<RoleEntry>& UIComponents() const;

    // Writes the pivot's place to the Transform (taking back an outside change first).
    // Setters do it at once; the canvas pass does it every frame for parent size changes.
    void SyncTransform();

    // Set by Canvas for its own rectangle: the screen in canvas units.
    void SetRootSize(glm::vec2 size);

private:
    Rect ParentLocalRect() const;
    glm::vec2 PivotPositionInParent() const;
    void AdoptOutsideMove() const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    mutable glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
    // GetRect is asked for many times a frame and walks up to the canvas; the answer is kept
    // until some rectangle changes (the epoch), this object moves in the hierarchy or its
    // transform changes.
    static inline uint64_t _epoch = 1;
    static void Touch() { ++_epoch; }
    mutable std::vector<RoleEntry> _uiComponents;
    mutable size_t _seenCount = 0;
    mutable const Component* _seenLast = nullptr;
    mutable Rect _rect;
    mutable uint64_t _rectEpoch = 0;
    mutable uint32_t _rectVersion = 0;
    mutable const Transform* _rectParent = nullptr;
    mutable const Transform* _parentSeen = nullptr;  // the parent the cached rect belongs to
    mutable Handle<RectTransform> _parentRect;
    mutable glm::vec2 _written{0.0f};  // the local x, y last written to the Transform
    mutable bool _hasWritten = false;
    bool _isRoot = false;
    glm::vec2 _rootSize{0.0f};
};

}  // namespace zorbin
