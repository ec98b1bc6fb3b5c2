/*
 * Picks one of three water colours once, at start, and writes it into the water material; the
 * default serves only when there is no environment manager.
 */
#include "game/effects/ReflectionColorPicker.h"

#include "engine/render/Material.h"
#include "game/gameplay/EnvironmentManager.h"

namespace zorbin {

void ReflectionColorPicker::Start() {
    if (!_waterMaterial) return;
    // Static, so the property name is looked up once for all instances.
    static const int tintId = Shader::PropertyToID("_TintColor");
    EnvironmentManager* env = EnvironmentManager::Instance();
    if (!env) {
        _waterMaterial->SetColor(tintId, _defaultWaterColor);
        return;
    }
    switch (env->_environmentType) {
        case EnvironmentManager::EnvironmentTypeEnum::Jungle: _waterMaterial->SetColor(tintId, _jungleWaterColor); break;
        case EnvironmentManager::EnvironmentTypeEnum::Ocean: _waterMaterial->SetColor(tintId, _oceanWaterColor); break;
        default: break;  // an unknown environment changes nothing
    }
}

}  // namespace zorbin
