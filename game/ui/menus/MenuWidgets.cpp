/*
 * Assembles widget hierarchies in code and returns the controller that drives each one. Both
 * builders stretch the root, add a CanvasGroup and an Animator with a named controller, and add
 * the widget's controller component last because it takes pointers to parts that must already
 * exist. The alert also gets its panel, text and button here.
 */
#include "game/ui/menus/MenuWidgets.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/menus/ShowHideAnimationController.h"
#include "game/ui/menus/SimpleAlertController.h"

namespace zorbin {

namespace {
GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    // Called for its effect: the new object has its rectangle before the caller lays it out.
    RectTransform::Of(go);
    return go;
}
}  // namespace

SimpleAlertController& MenuWidgets::BuildSimpleAlert(GameObject& root, const std::string& message) {
    // Switched off first, so everything below is assembled on an inactive root; nothing here
    // switches it on again.
    root.SetActive(false);
    RectTransform::Of(root).Stretch();
    root.AddComponent<CanvasGroup>();
    root.AddComponent<Image>().SetColor(Color(0, 0, 0, 0.6f));  // dims and blocks what is behind
    Animator& animator = root.AddComponent<Animator>();
    animator.LoadController("SimpleAlert");
    animator.updateMode = Animator::UpdateMode::UnscaledTime;  // alerts also open over a paused game

    GameObject& panel = Child(root, "Panel");
    RectTransform::Of(panel).SetSizeDelta({700, 400});
    panel.AddComponent<Image>().SetColor(Color(1, 1, 1, 1));

    GameObject& label = Child(panel, "Message");
    // The bottom inset of 120 keeps the text clear of the button, which starts 30 up and is 80
    // high, so its top is at 110.
    RectTransform::Of(label).Stretch({40, 120}, {-40, -40});
    Text& text = label.AddComponent<Text>();
    text.SetText(message);
    text.SetFontSize(36);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor(Color(0, 0, 0, 1));
    text.SetRaycastTarget(false);

    GameObject& ok = Child(panel, "OkButton");
    RectTransform& okRect = RectTransform::Of(ok);
    okRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    okRect.SetPivot({0.5f, 0});
    okRect.SetSizeDelta({240, 80});
    okRect.SetAnchoredPosition({0, 30});
    ok.AddComponent<Image>().SetColor(Color(0.2f, 0.6f, 1.0f, 1));
    Button& button = ok.AddComponent<Button>();

    return root.AddComponent<SimpleAlertController>(&button, &animator);
}

// Unlike the alert, this leaves the root's active state and the animator's update mode as they
// are.
ShowHideAnimationController& MenuWidgets::BuildShowHide(GameObject& root, bool deactivateSelfAfterDelay,
                                                        float deactivationDelay) {
    RectTransform::Of(root).Stretch();
    root.AddComponent<CanvasGroup>();
    Animator& animator = root.AddComponent<Animator>();
    animator.LoadController("ShowHide");
    return root.AddComponent<ShowHideAnimationController>(&animator, deactivateSelfAfterDelay, deactivationDelay);
}

}  // namespace zorbin
