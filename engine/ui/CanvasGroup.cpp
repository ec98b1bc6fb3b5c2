#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace zorbin {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& go) {
    Effect e;
    for (const Transform* t = &go.GetTransform(); t; t = t->Parent()) {
        const GameObject& node = t->GetGameObject();
        bool stop = false;
        for (const auto& c : node.Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->Enabled()) continue;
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
