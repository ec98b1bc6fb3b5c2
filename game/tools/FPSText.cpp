/*
 * Counts frames and real time over a window, then writes their ratio to the label and starts a new
 * window.
 */
#include "game/tools/FPSText.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace zorbin {

void FPSText::Awake() {
    if (!_text) _text = GetGameObject().GetComponent<Text>();
    _timeleft = _updateInterval;
}

void FPSText::Update() {
    // The window counts down in scaled time, so at time scale 0 the label keeps its last value.
    _timeleft -= Time::DeltaTime();
    _accum += Time::UnscaledDeltaTime();
    ++_frames;
    if (_timeleft > 0.0f) return;
    // 30 frames in 0.5 real seconds give "60.00 FPS".
    if (_text && _accum > 0.0f) _text->SetText(FormatFps(static_cast<float>(_frames) / _accum));
    _timeleft = _updateInterval;
    _accum = 0.0f;
    _frames = 0;
}

std::string FPSText::FormatFps(float fps) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f FPS", static_cast<double>(fps));
    return text;
}

}  // namespace zorbin
