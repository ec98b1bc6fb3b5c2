/*
 * Fills a runtime with the engine's services in a fixed sequence, from input state through object
 * pools, physics and rendering to interface and audio. InputState is emplaced directly; the others
 * go through their own InstallService.
 */
#include "engine/services/EngineServices.h"

#include "engine/audio/AudioFrameDriver.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/ObjectPool.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace zorbin {

void InstallEngineServices(Runtime& runtime) {
    runtime.Emplace<InputState>(runtime);
    ObjectPool::InstallService(runtime);
    Physics2D::InstallService(runtime);
    RenderSystem::InstallService(runtime);
    UISystem::InstallService(runtime);
    AudioFrameDriver::InstallService(runtime);
}

}  // namespace zorbin
