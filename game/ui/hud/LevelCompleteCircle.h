#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Animator;
class HUDFadeText;

// One objective circle of the level-complete screen: the zorbin standing in it or dropping in,
// the pickup count while the objective is open, and the lock of the no-colour-switch objective.
class LevelCompleteCircle final : public Component {
public:
    void Awake() override;

    void ShowZorbinInstantly();
    void ShowZorbinDrop();
    void ShowProgressText(const std::string& text);
    void ShowLock();
    void Unlock();

    // Authored references.
    Handle<Animator> _animator;
    Handle<HUDFadeText> _progressText;
};

}  // namespace zorbin
