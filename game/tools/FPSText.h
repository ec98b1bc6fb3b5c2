#pragma once

#include <string>

#include "engine/core/Component.h"

namespace zorbin {

class Text;

// A frame-rate label: frames over real time, refreshed every half second of game time.
class FPSText final : public Component {
public:
    void Awake() override;
    void Update() override;

    // "{0:F2} FPS".
    static std::string FormatFps(float fps);

    float _updateInterval = 0.5f;
    float _accum = 0.0f;
    int _frames = 0;
    float _timeleft = 0.5f;
    Text* _text = nullptr;
};

}  // namespace zorbin
