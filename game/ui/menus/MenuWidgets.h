#pragma once

#include <string>

namespace zorbin {

class GameObject;
class ShowHideAnimationController;
class SimpleAlertController;

// The standard hierarchies of the shared widgets, for the screens that place them. Each
// builds under `root` (which gets a RectTransform stretched over its parent) exactly what its
// animation controller addresses.
class MenuWidgets final {
public:
    // A full-screen dimmer (CanvasGroup, Image, Animator "SimpleAlert") with a child "Panel"
    // holding the message text and the dismiss button "OkButton". Starts hidden and inactive.
    static SimpleAlertController& BuildSimpleAlert(GameObject& root, const std::string& message);
    // A group (CanvasGroup, Animator "ShowHide") that the returned controller shows and hides;
    // the caller adds the element's content under `root`.
    static ShowHideAnimationController& BuildShowHide(GameObject& root, bool deactivateSelfAfterDelay,
                                                      float deactivationDelay = 1.0f);
};

}  // namespace zorbin
