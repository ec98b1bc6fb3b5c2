#include "game/effects/DeathEffect.h"

#include "engine/core/Time.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/Screenshake.h"
#include "game/gameplay/TimeManager.h"

namespace zorbin {

void DeathEffect::Present(float duration, bool changeTimeScale, std::function<void()> completion) {
    _overlayActive = true;
    _overlayAlpha = 0.0f;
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
        if (e >= duration) break;
        const float t = e / duration;
        _overlayAlpha = _overlayImageCurve(t);
        if (changeTimeScale)
            if (TimeManager* tm = TimeManager::Instance()) tm->SetGameTimeScale(_timeCurve(t));
    }
    if (TimeManager* tm = TimeManager::Instance()) tm->ResetGameTimeScale();
    _overlayAlpha = 1.0f;
    co_await WaitForEndOfFrame();
    if (completion) completion();
}

}  // namespace zorbin
