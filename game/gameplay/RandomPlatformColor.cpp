/*
 * Draws the colour before testing for the platform, so a missing one still uses up a number and
 * later draws do not shift.
 */
#include "game/gameplay/RandomPlatformColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace zorbin {

void RandomPlatformColor::Start() {
    Random& random = _random ? *_random : Random::Global();
    const bool red = random.Range(0, 2) == 1;
    GameObject* platform = _platformGO.Get();
    if (!platform) return;
    platform->SetTag(red ? _redGroundTag : _blueGroundTag);
    if (_setLook) _setLook(*platform, platform->Tag());
}

}  // namespace zorbin
