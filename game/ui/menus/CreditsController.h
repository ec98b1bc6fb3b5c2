#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"

namespace zorbin {

class RectTransform;
class ScrollRect;

// Scrolls the credits slowly by themselves: from the start towards the end at up to
// `_maxVelocity`, swinging back smoothly at either end. After a touch they go on in the
// direction the player pushed them. Positions count units from the end of the text (0) up to
// its start (`_scrollHeight`).
class CreditsController final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float kOwnMotionThreshold = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    float NormalizedYPosForPos(float posY) const { return _scrollHeight <= 1.0f ? 0.0f : posY / _scrollHeight; }
    float Position();
    float ScrollHeight() const { return _scrollHeight; }

    float _maxVelocity = 40.0f;
    float _elasticity = 10.0f;
    Handle<ScrollRect> _scrollRect;
    Handle<RectTransform> _rectTransform;
    float _velocity = 0.0f;
    float _targetYPos = 0.0f;
    float _scrollHeight = 0.0f;
    bool _pointerDown = false;
    float _pointerDownYPos = 0.0f;

private:
    void MeasureScrollHeight();
};

}  // namespace zorbin
