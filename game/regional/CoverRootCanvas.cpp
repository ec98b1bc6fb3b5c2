/*
 * Works out the scale, size and position that make a nested canvas cover the display, again on
 * each late update so that changes of the parent or the screen are followed.
 */
#include "game/regional/CoverRootCanvas.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace zorbin {

void CoverRootCanvas::Apply() {
    Transform* parent = GetTransform().Parent();
    RectTransform* parentRect = parent ? RectTransform::Find(parent->GetGameObject()) : nullptr;
    Canvas* own = GetComponent<Canvas>();
    Canvas* root = Canvas::RootOf(GetGameObject());
    if (!parentRect || !own || !root || root == own) return;
    // Interface world space is screen pixels; the parent's units are whatever its canvas and
    // ancestors scaled them to.
    const float pixelsPerParentUnit = glm::length(glm::vec3(parent->LocalToWorldMatrix()[0]));
    // A parent scaled to nothing would make the next line divide by zero.
    if (pixelsPerParentUnit <= 0.0f) return;
    // Cancels the parent's scale: a scale factor of 2 under a parent unit of 4 pixels gives 0.5.
    const float scale = own->ScaleFactor() / pixelsPerParentUnit;
    const glm::vec2 screenCentre(static_cast<float>(Screen::Width()) * 0.5f,
                                 static_cast<float>(Screen::Height()) * 0.5f);
    const glm::vec2 centre(parent->WorldToLocalMatrix() * glm::vec4(screenCentre, 0.0f, 1.0f));
    const Rect parentArea = parentRect->GetRect();
    RectTransform& self = RectTransform::Of(GetGameObject());
    const glm::vec3 localScale(scale, scale, 1.0f);
    if (GetTransform().LocalScale() != localScale) GetTransform().SetLocalScale(localScale);
    self.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    self.SetPivot({0.5f, 0.5f});
    self.SetSizeDelta(own->CanvasSize());
    // The position counts from the anchor at the parent's centre: with that at (100, 50) and the
    // screen's centre at (400, 300), it is (300, 250).
    self.SetAnchoredPosition(centre - (parentArea.Min() + parentArea.Size() * 0.5f));
}

}  // namespace zorbin
