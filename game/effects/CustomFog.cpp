/*
 * Publishes the fog's colour, start and end as global shader values; the property ids are looked
 * up on the first call and kept.
 */
#include "game/effects/CustomFog.h"

#include "engine/render/Shader.h"

namespace zorbin {

void CustomFog::LateUpdate() {
    static const int colorId = Shader::PropertyToID("_FogColor");
    static const int startId = Shader::PropertyToID("_FogStart");
    static const int endId = Shader::PropertyToID("_FogEnd");
    Shader::SetGlobalColor(colorId, _fogColor * _fogExposure);
    Shader::SetGlobalFloat(startId, _fogStart);
    Shader::SetGlobalFloat(endId, _fogEnd);
}

}  // namespace zorbin
