/*
 * Builds the developer interface in code: one root canvas holding the frame-rate label and the
 * overlay panel, both inactive at first. The components that react to the keys sit on the root,
 * which stays active, and hold pointers to the objects they show and hide. Install builds the root
 * and label, then InstallOverlay adds the panel, its text and the graph bars to the same root.
 */
#include "game/tools/DeveloperTools.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "game/tools/DeveloperOverlay.h"
#include "game/tools/FPSText.h"
#include "game/tools/FPSTextToggle.h"

namespace zorbin {

namespace {
// Above every screen's own canvases.
constexpr int kOverlaySortingOrder = 1000;
GameObject& Child(GameObject& parent, const char* name, Scene& scene) {
    GameObject& go = GameObject::Create(name, scene);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    return go;
}

// Using one point for both anchors and the pivot makes the position an offset between matching
// corners and the size delta the actual size. Anchor {0, 1} with position {8, -56} puts the top
// left corner 8 right of and 56 below the parent's.
void Place(GameObject& go, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = RectTransform::Of(go);
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

// The overlay's panel under the frame rate, clear of the pause button in the top right corner;
// hidden until F2. The text sits over the frame graph.
void InstallOverlay(GameObject& root, Scene& scene) {
    constexpr float kWidth = 420.0f;
    GameObject& panel = Child(root, "DeveloperOverlay", scene);
    panel.SetActive(false);
    // The label starts 8 below the top and is 48 high, so it ends at 56, exactly where the panel
    // begins.
    Place(panel, {0.0f, 1.0f}, {8.0f, -56.0f}, {kWidth, 250.0f});
    auto& backing = panel.AddComponent<Image>();
    backing.SetColor(Color(0.0f, 0.0f, 0.0f, 0.6f));
    // The backing must not take pointer input, or it would block the buttons of the screen below
    // it.
    backing.SetRaycastTarget(false);

    GameObject& textGo = Child(panel, "Text", scene);
    // The text ends 156 below the panel's top, leaving 94 of its 250 height; the bars reach 90 at
    // most, so they stay clear of it.
    Place(textGo, {0.0f, 1.0f}, {10.0f, -6.0f}, {kWidth - 20.0f, 150.0f});
    auto& text = textGo.AddComponent<Text>();
    text.SetFontSize(20);
    text.SetAlignment(TextAnchor::UpperLeft);
    text.SetColor(Color(0.9f, 1.0f, 0.9f, 1.0f));

    // Added to the root because the panel is inactive: a component on the panel would get no
    // Update to see the key that opens it.
    auto& overlay = root.AddComponent<DeveloperOverlay>();
    overlay._panel = &panel;
    overlay._text = &text;
    for (int i = 0; i < DeveloperOverlay::kGraphFrames; ++i) {
        GameObject& bar = Child(panel, "Bar", scene);
        // Bars are 4 wide at steps of 6, so the last one starts at 364 and ends at 368, inside the
        // width of 420. The bottom pivot makes them grow upward when the overlay changes their
        // height.
        Place(bar, {0.0f, 0.0f}, {10.0f + 6.0f * static_cast<float>(i), 10.0f}, {4.0f, 2.0f});
        auto& image = bar.AddComponent<Image>();
        image.SetColor(Color(0.3f, 0.9f, 0.5f, 1.0f));
        image.SetRaycastTarget(false);
        // The index must follow the horizontal order, since the overlay draws its history from
        // oldest to newest by index.
        overlay._bars[i] = &RectTransform::Of(bar);
    }
}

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

    // The toggle lives on the root for the same reason as the overlay: it has to run while the
    // label is inactive.
    root.AddComponent<FPSTextToggle>()._label = &label;
    InstallOverlay(root, persistent);
}

}  // namespace zorbin
