#include "game/effects/FinishEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/GameCameraFollow.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/TimeManager.h"

namespace zorbin {

void FinishEffect::Present(std::function<void()> completion) {
    _overlayActive = true;
    StartCoroutine(PresentRoutine(std::move(completion)));
}

Routine FinishEffect::PresentRoutine(std::function<void()> completion) {
    float elapsed = 0.0f;
    GameCameraFollow* follow = nullptr;
    if (MainGameParts* parts = MainGameParts::Instance()) follow = parts->_gameCameraFollow.Get();
    if (follow) {
        follow->_offset = {-0.3f, 0.0f, -1.3f};
        follow->ResetCameraPos();
    }
    Transform* finish = nullptr;
    if (EnvironmentManager* env = EnvironmentManager::Instance())
        if (LevelFinish* f = env->_levelFinish.Get()) finish = &f->GetTransform();
    const glm::vec3 s0 = finish ? finish->LocalScale() : glm::vec3(1.0f);
    Transform* camera = follow ? &follow->GetTransform() : nullptr;
    while (elapsed < _duration) {
        const float t = elapsed / _duration;
        _overlayAlpha = _overlayImageCurve(t);
        if (TimeManager* tm = TimeManager::Instance()) tm->SetGameTimeScale(_timeCurve(t));
        if (follow) follow->SetZoom(_cameraZoomCurve(t));
        if (camera) camera->SetLocalEulerAngles({0.0f, 0.0f, _rotationCurve(t) * 360.0f});
        if (finish) {
            const float c = _levelFinishSizeCurve(t);
            finish->SetLocalScale({s0.x * c, s0.y * c, 1.0f});
        }
        elapsed += Time::UnscaledDeltaTime();
        co_await WaitForEndOfFrame();
    }
    if (TimeManager* tm = TimeManager::Instance()) tm->ResetGameTimeScale();
    _overlayAlpha = 1.0f;
    if (completion) completion();
}

}  // namespace zorbin
