/*
 * Combines the enabled groups from an object up through its ancestors into one effect: two nested
 * alphas of 0.5 give 0.25, and one false flag makes the result false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRoles.h"

namespace zorbin {

CanvasGroup::CanvasGroup() { UIRoles::Add(this, kUIRoleGroup); }
CanvasGroup::~CanvasGroup() { UIRoles::Remove(this); }

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& go) {
    Effect e;
    for (const Transform* t = &go.GetTransform(); t; t = t->Parent()) {
        const GameObject& node = t->GetGameObject();
        // Checked after the whole component loop, so other groups on the same object still count
        // when one ignores its parents.
        bool stop = false;
        for (const auto& c : node.Components()) {
            if (!(UIRoles::Of(c.get()) & kUIRoleGroup)) continue;
            auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->Enabled()) continue;
            e.alpha *= g->Alpha();
            e.interactable = e.interactable && g->Interactable();
            e.blocksRaycasts = e.blocksRaycasts && g->BlocksRaycasts();
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) break;
    }
    return e;
}

}  // namespace zorbin
