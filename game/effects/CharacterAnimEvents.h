#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class PlayerSounds;

// Receives the run cycle's footfall markers (animation events "LeftFootDidTouchTheGround" and
// "RightFootDidTouchTheGround" on the animated object) and re-announces both as one event.
class CharacterAnimEvents final : public Component {
public:
    CharacterAnimEvents();

    void LeftFootDidTouchTheGround();
    void RightFootDidTouchTheGround();

    void Awake() override;

    Event<> CharacterFootDidTouchGroundEvent;

    // Footsteps: subscribed when created.
    Handle<PlayerSounds> _playerSounds;

private:
    Subscription _soundsSubscription;
};

}  // namespace zorbin
