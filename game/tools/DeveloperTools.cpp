#include "game/tools/DeveloperTools.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tools/FPSText.h"
#include "game/tools/FPSTextToggle.h"

namespace zorbin {

namespace {
// Above every screen's own canvases.
constexpr int kOverlaySortingOrder = 1000;
}  // namespace

bool DeveloperTools::Enabled(bool asked) {
#ifndef NDEBUG
    (void)asked;
    return true;
#else
    return asked;
#endif
}

void DeveloperTools::Install(Scene& persistent) {
    GameObject& root = GameObject::Create("DeveloperTools", persistent);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    canvas.SetSortingOrder(kOverlaySortingOrder);
    RectTransform::Of(root).Stretch();

    GameObject& label = GameObject::Create("FPSText", persistent);
    label.SetActive(false);
    label.GetTransform().SetParent(&root.GetTransform(), false);
    RectTransform& rect = RectTransform::Of(label);
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({12.0f, -8.0f});
    rect.SetSizeDelta({320.0f, 48.0f});
    auto& text = label.AddComponent<Text>();
    text.SetFontSize(28);
    text.SetAlignment(TextAnchor::UpperLeft);
    text.SetColor(Color(1.0f, 1.0f, 0.4f, 1.0f));
    label.AddComponent<FPSText>()._text = &text;

    root.AddComponent<FPSTextToggle>()._label = &label;
}

}  // namespace zorbin
