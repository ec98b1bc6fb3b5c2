#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class CanvasGroup;

// Eases a canvas group's alpha towards a target alpha every frame; a fade to 0 ends at
// exactly 0.
class FadingCanvasGroup final : public Component {
public:
    // The group defaults to the one on the same object.
    explicit FadingCanvasGroup(CanvasGroup* canvasGroup = nullptr, float smooth = 4.0f);

    float Alpha() const { return _alpha; }
    void SetAlpha(float target) { _alpha = target; }

    void Awake() override;
    void Update() override;

private:
    Handle<CanvasGroup> _canvasGroup;
    float _smooth;        // per second
    float _alpha = 0.0f;  // target
};

}  // namespace zorbin
