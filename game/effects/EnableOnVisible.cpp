/*
 * Disables the listed components on waking, then follows the visibility callbacks. Components are
 * switched before the event fires, so listeners find them already changed.
 */
#include "game/effects/EnableOnVisible.h"

namespace zorbin {

void EnableOnVisible::Awake() { SetAllEnabled(false); }

void EnableOnVisible::OnBecameVisible() {
    SetAllEnabled(true);
    VisibilityChangedEvent.Invoke(true);
}

void EnableOnVisible::OnBecameInvisible() {
    SetAllEnabled(false);
    VisibilityChangedEvent.Invoke(false);
}

void EnableOnVisible::SetAllEnabled(bool enabled) {
    for (const Handle<Component>& h : _components)
        if (Component* c = h.Get()) c->SetEnabled(enabled);
}

}  // namespace zorbin
