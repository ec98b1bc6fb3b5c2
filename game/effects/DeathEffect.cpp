/*
 * Fades the screen to black when an attempt ends, driven by a coroutine that Present starts.
 * Progress is measured on the real-time clock, so the slowed time scale does not stretch the fade.
 * The current alpha and active flag are also kept in fields, so they can be read with no image or
 * canvas assigned.
 */
#include "game/effects/DeathEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/Screenshake.h"
#include "game/gameplay/TimeManager.h"

namespace zorbin {

bool DeathEffect::OverlayActive() const {
    if (const GameObject* canvas = _overlayCanvasGO.Get()) return canvas->ActiveInHierarchy();
    return _overlayActive;
}

void DeathEffect::SetOverlayAlpha(float alpha) {
    _overlayAlpha = alpha;
    if (Image* image = _overlayImage.Get()) image->SetColor(Color(0.0f, 0.0f, 0.0f, alpha));
}

void DeathEffect::Present(float duration, bool changeTimeScale, std::function<void()> completion) {
    _overlayActive = true;
    if (GameObject* canvas = _overlayCanvasGO.Get()) canvas->SetActive(true);
    SetOverlayAlpha(0.0f);
    StartCoroutine(PresentRoutine(duration, changeTimeScale, std::move(completion)));
}

Routine DeathEffect::PresentRoutine(float duration, bool changeTimeScale, std::function<void()> completion) {
    if (changeTimeScale) {
        if (MainGameParts* parts = MainGameParts::Instance())
            if (Screenshake* shake = parts->_mainCameraScreenshake.Get()) shake->Shake(0.2f, 0.08f, 75.0f);
    }
    const float start = Time::RealtimeSinceStartup();
    for (;;) {
        co_await WaitForEndOfFrame();
        const float e = Time::RealtimeSinceStartup() - start;
        // Leaving before the division keeps t below 1 and makes a zero duration go straight to
        // black.
        if (e >= duration) break;
        const float t = e / duration;
        SetOverlayAlpha(_overlayImageCurve.Evaluate(t));
        if (changeTimeScale)
            if (TimeManager* tm = TimeManager::Instance()) tm->SetGameTimeScale(_timeCurve.Evaluate(t));
    }
    if (TimeManager* tm = TimeManager::Instance()) tm->ResetGameTimeScale();
    SetOverlayAlpha(1.0f);
    // One more frame lets the full black reach the screen before the completion runs.
    co_await WaitForEndOfFrame();
    if (completion) completion();
}

}  // namespace zorbin
