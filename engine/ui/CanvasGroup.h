#pragma once

#include "engine/core/Component.h"

namespace zorbin {

class GameObject;

// Alpha, interactivity and hit-testing for a whole subtree. Nested groups multiply their
// alphas and AND their flags, unless a group ignores its parents.
class CanvasGroup final : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

    // The combined effect of every enabled group on the object and its ancestors.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& go);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace zorbin
