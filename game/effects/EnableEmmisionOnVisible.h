#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class ParticleSystem;
struct ParticleSystemSettings;

// Emitters that only emit while their renderer is on screen; particles already out live
// on. The emission switch of each emitter is its settings' emission flag.
class EnableEmmisionOnVisible final : public Component {
public:
    void Awake() override;
    void OnBecameVisible() override { SetEmission(true); }
    void OnBecameInvisible() override { SetEmission(false); }

    std::vector<Handle<ParticleSystem>> _particleSystems;

private:
    void SetEmission(bool on);

    // Parallel to _particleSystems; used only while the emitter's handle is alive.
    std::vector<ParticleSystemSettings*> _emmisionModules;
};

}  // namespace zorbin
