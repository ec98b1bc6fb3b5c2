#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class CanvasGroup;
class GameObject;
class Slider;
class SpeedUpPickupPlayerBoost;

// The on-screen gauge of the skating time left: fades in when a skate boost starts, empties
// over the boost, and fades out and switches itself off after it ends.
class SkateIndicator final : public Component {
public:
    static constexpr float kFadeRate = 8.0f;  // per second
    static constexpr float kHiddenAlpha = 0.01f;

    // A thin gauge under the time bar at the top of the heads-up display `hud`, fed by the
    // player's skate boost.
    static SkateIndicator& Build(GameObject& hud, GameObject& player);

    bool Shown() const { return _shown; }

    void Awake() override;
    void Update() override;

    Handle<SpeedUpPickupPlayerBoost> _speedUpPickupPlayerBoost;
    Handle<CanvasGroup> _canvasGroup;
    Handle<Slider> _slider;
    std::vector<Handle<GameObject>> _mainObjects;

private:
    void SetMainObjectsActive(bool active);
    void OnSkatingDidStart();
    void OnSkatingDidFinish();

    bool _shown = false;
    float _duration = 0.0f;
    float _startTime = 0.0f;  // time since the level was loaded
    Subscription _startSubscription;
    Subscription _finishSubscription;
};

}  // namespace zorbin
