/*
 * Plays the finish sequence from one coroutine started by Present. It first moves the camera to a
 * close-up, then samples each curve at the same normalised time every frame, and last restores the
 * time scale and leaves the overlay white. Progress adds up unscaled frame time, so the slow
 * motion does not lengthen it. Camera, finish object and time manager are each optional, and the
 * overlay and completion run without them.
 */
#include "game/effects/FinishEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "game/effects/MainEffect.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/GameCameraFollow.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/TimeManager.h"

namespace zorbin {

bool FinishEffect::OverlayActive() const {
    if (const GameObject* canvas = _overlayCanvasGO.Get()) return canvas->ActiveInHierarchy();
    return _overlayActive;
}

void FinishEffect::SetOverlayAlpha(float alpha) {
    _overlayAlpha = alpha;
    if (Image* image = _overlayImage.Get()) image->SetColor(Color(1.0f, 1.0f, 1.0f, alpha));
}

void FinishEffect::Present(std::function<void()> completion) {
    _overlayActive = true;
    if (GameObject* canvas = _overlayCanvasGO.Get()) canvas->SetActive(true);
    StartCoroutine(PresentRoutine(std::move(completion)));
}

Routine FinishEffect::PresentRoutine(std::function<void()> completion) {
    float elapsed = 0.0f;
    GameCameraFollow* follow = nullptr;
    if (MainGameParts* parts = MainGameParts::Instance()) follow = parts->_gameCameraFollow.Get();
    if (follow) {
        glm::vec3 offset = _closeUpOffset;
        // Keeps the camera at least the minimum distance in front: the default z of -4.2 stays,
        // while -1 would become -2.
        offset.z = std::min(offset.z, -kMinCameraDistance);
        follow->_offset = offset;
        follow->ResetCameraPos();
        // The close-up is what the eye is on: focus there, not on the usual play plane.
        if (MainEffect* effect = follow->GetGameObject().GetComponentInChildren<MainEffect>()) effect->_focusOffset = -offset.z;
    }
    Transform* finish = nullptr;
    if (EnvironmentManager* env = EnvironmentManager::Instance())
        if (LevelFinish* f = env->_levelFinish.Get()) finish = &f->GetTransform();
    // The starting scale is kept so that each frame scales from it; multiplying the current scale
    // would compound the growth.
    const glm::vec3 s0 = finish ? finish->LocalScale() : glm::vec3(1.0f);
    Transform* camera = follow ? &follow->GetTransform() : nullptr;
    // A duration of zero skips the loop, so the division below is never reached with it.
    while (elapsed < _duration) {
        const float t = elapsed / _duration;
        SetOverlayAlpha(_overlayImageCurve.Evaluate(t));
        if (TimeManager* tm = TimeManager::Instance()) tm->SetGameTimeScale(_timeCurve.Evaluate(t));
        if (follow) {
            follow->SetZoom(_cameraZoomCurve.Evaluate(t));
            // Held on the zorbin: the chase spring lags the run's speed-up and let it slide out
            // of the turning close-up.
            follow->ResetCameraPos();
        }
        // The curve is in whole turns: its end value of 0.25 gives 90 degrees.
        if (camera) camera->SetLocalEulerAngles({0.0f, 0.0f, _rotationCurve.Evaluate(t) * 360.0f});
        if (finish) {
            const float c = _levelFinishSizeCurve.Evaluate(t);
            finish->SetLocalScale({s0.x * c, s0.y * c, 1.0f});
        }
        elapsed += Time::UnscaledDeltaTime();
        co_await WaitForEndOfFrame();
    }
    if (TimeManager* tm = TimeManager::Instance()) tm->ResetGameTimeScale();
    SetOverlayAlpha(1.0f);
    if (completion) completion();
}

}  // namespace zorbin
