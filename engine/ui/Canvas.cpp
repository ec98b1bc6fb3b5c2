/*
 * Converts between screen pixels and canvas units, and keeps a root canvas object placed to match.
 * ScaleFactor is the base: CanvasSize divides the screen by it, and UpdateRoot writes both into
 * the transform. Canvases register with UISystem while enabled, and with UIRoles for their whole
 * life, which is how RootOf finds them.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIRoles.h"

namespace zorbin {

Canvas::Canvas() { UIRoles::Add(this, kUIRoleCanvas); }
Canvas::~Canvas() {
    UIRoles::Remove(this);
    UISystem::Get().RemoveCanvas(this);  // also when freed without being disabled first
}

void Canvas::SetReferenceResolution(glm::vec2 r) {
    // At least one unit per axis, because ScaleFactor divides by it.
    _referenceResolution = glm::max(r, glm::vec2(1.0f));
    _scaleMode = ScaleMode::ScaleWithScreenSize;
}

// With a 1920x1080 reference on a 960x1080 screen the ratios are 0.5 and 1: Expand gives 0.5,
// Shrink gives 1, and a match of 0.5 gives about 0.71.
float Canvas::ScaleFactor() const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) return std::max(_constantScale, 1e-4f);
    const float sw = static_cast<float>(Screen::Width()) / _referenceResolution.x;
    const float sh = static_cast<float>(Screen::Height()) / _referenceResolution.y;
    switch (_matchMode) {
        case ScreenMatchMode::Expand: return std::min(sw, sh);
        case ScreenMatchMode::Shrink: return std::max(sw, sh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending in log space makes a match of 0.5 treat doubling width and halving
            // height alike.
            const float m = std::clamp(_match, 0.0f, 1.0f);
            return std::exp2(std::log2(sw) * (1.0f - m) + std::log2(sh) * m);
        }
    }
}

glm::vec2 Canvas::CanvasSize() const {
    const float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

void Canvas::UpdateRoot() {
    RectTransform& rt = RectTransform::Of(GetGameObject());
    const float s = ScaleFactor();
    rt.SetRootSize(CanvasSize());
    Transform& t = GetTransform();
    // The position is that of the pivot in pixels: a centred pivot on 1920x1080 lands at (960,
    // 540).
    const glm::vec3 pos(static_cast<float>(Screen::Width()) * rt.Pivot().x,
                        static_cast<float>(Screen::Height()) * rt.Pivot().y, 0.0f);
    if (t.Position() != pos) t.SetPosition(pos);
    if (t.Rotation() != glm::quat(1, 0, 0, 0)) t.SetRotation(glm::quat(1, 0, 0, 0));
    if (t.LocalScale() != glm::vec3(s, s, 1.0f)) t.SetLocalScale({s, s, 1.0f});
}

// The walk goes on past the first match, so the outermost active canvas wins.
Canvas* Canvas::RootOf(const GameObject& go) {
    Canvas* root = nullptr;
    for (const Transform* t = &go.GetTransform(); t; t = t->Parent())
        if (auto* c = static_cast<Canvas*>(UIRoles::Find(t->GetGameObject(), kUIRoleCanvas));
            c && c->IsActiveAndEnabled())
            root = c;
    return root;
}

void Canvas::ForceUpdateCanvases() { UISystem::Get().UpdateLayout(); }

void Canvas::Awake() { RectTransform::Of(GetGameObject()); }
void Canvas::OnEnable() { UISystem::Get().AddCanvas(this); }
void Canvas::OnDisable() { UISystem::Get().RemoveCanvas(this); }

}  // namespace zorbin
