/*
 * Switches a list of emitters on and off with the renderer's visibility, starting off.
 */
#include "game/effects/EnableEmmisionOnVisible.h"

#include "engine/render/ParticleSystem.h"

namespace zorbin {

void EnableEmmisionOnVisible::Awake() {
    _emmisionModules.clear();
    _emmisionModules.reserve(_particleSystems.size());
    for (const Handle<ParticleSystem>& h : _particleSystems)
        _emmisionModules.push_back(h.Get() ? &h.Get()->Settings() : nullptr);
    SetEmission(false);
}

void EnableEmmisionOnVisible::SetEmission(bool on) {
    // The handle is checked first because the settings pointer is only usable while its emitter is
    // alive.
    for (size_t i = 0; i < _emmisionModules.size(); ++i)
        if (_particleSystems[i].IsAlive() && _emmisionModules[i]) _emmisionModules[i]->emissionEnabled = on;
}

}  // namespace zorbin
