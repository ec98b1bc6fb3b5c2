/*
 * Routes two named animation messages into one footfall event, to which Awake connects the
 * player's sounds.
 */
#include "game/effects/CharacterAnimEvents.h"

#include "game/audio/PlayerSounds.h"

namespace zorbin {

CharacterAnimEvents::CharacterAnimEvents() {
    RegisterMessage("LeftFootDidTouchTheGround", [this](const std::string&) { LeftFootDidTouchTheGround(); });
    RegisterMessage("RightFootDidTouchTheGround", [this](const std::string&) { RightFootDidTouchTheGround(); });
}

void CharacterAnimEvents::LeftFootDidTouchTheGround() { CharacterFootDidTouchGroundEvent.Invoke(); }

void CharacterAnimEvents::RightFootDidTouchTheGround() { CharacterFootDidTouchGroundEvent.Invoke(); }

void CharacterAnimEvents::Awake() {
    // The handle is checked once, so sounds assigned after Awake are not connected.
    if (!_playerSounds.Get()) return;
    // The handle is captured by value and resolved at each footfall, so sounds destroyed in the
    // meantime are skipped.
    _soundsSubscription = CharacterFootDidTouchGroundEvent.Add(*this, [sounds = _playerSounds] {
        if (PlayerSounds* s = sounds.Get()) s->HandleCharacterFootDidTouchGroundEvent();
    });
}

}  // namespace zorbin
