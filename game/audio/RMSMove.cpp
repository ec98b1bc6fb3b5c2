/*
 * Moves an object vertically with the music's filtered loudness. Start captures the rest position,
 * the observer and this object's strength; Update then sets the position from that fixed rest
 * point, so offsets never accumulate, and leaves the object where it is when the observer is gone.
 */
#include "game/audio/RMSMove.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/MusicObserver.h"

namespace zorbin {

namespace {
Random& StrengthRandom() {
    static Random random(0x125Eu);
    return random;
}
}  // namespace

void RMSMove::Start() {
    _startPos = GetTransform().LocalPosition();
    _musicObserver = Handle<MusicObserver>(MusicObserver::Instance());
    // With a base of 1 and _randomStrength of 0.5, the strength falls between 0.75 and 1.25.
    _strength = _strengthBase + StrengthRandom().Range(-_randomStrength / 2.0f, _randomStrength / 2.0f);
    // Off until a camera sees it (a renderer already seen has had its callback).
    if (auto* r = GetComponent<MeshRenderer>(); r && !r->IsVisible()) SetEnabled(false);
}

void RMSMove::Update() {
    MusicObserver* observer = _musicObserver.Get();
    if (!observer) return;
    const float a = (observer->FilteredRMS() + _offset) * _strength;
    GetTransform().SetLocalPosition(_startPos + glm::vec3(0.0f, std::clamp(a, _min, _max), 0.0f));
}

}  // namespace zorbin
