#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace zorbin {

class Animator;

// Shows and hides an element through its animator's bool "Show"; after hiding it can switch
// its own object off once the hide animation has had time to play.
class ShowHideAnimationController final : public Component {
public:
    // The animator defaults to the one on the same object.
    explicit ShowHideAnimationController(Animator* animator = nullptr, bool deactivateSelfAfterDelay = false,
                                         float deactivationDelay = 1.0f);

    bool Show() const { return _show; }
    void SetShow(bool value);

    void Awake() override;

private:
    Routine DeactivateAfterDelay(float delay);

    Handle<Animator> _animator;
    bool _deactivateSelfAfterDelay;
    float _deactivationDelay;  // seconds of game time
    bool _show = false;
    int _showAnimatorParam = 0;
};

}  // namespace zorbin
