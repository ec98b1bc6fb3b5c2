#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

class Canvas;

// Scales a menu canvas so that a layout of the reference size always fits: 1280x720 units
// on a landscape screen, 720x1280 on a portrait one, the spare room on the longer side. A
// phone turned mid-menu keeps everything on screen. A canvas built for landscape screens
// only (the pause menu) keeps its own scaling there and takes the portrait one when turned.
class MenuCanvasScaler final : public Component {
public:
    static constexpr glm::vec2 kLandscapeReference{1280.0f, 720.0f};

    bool _keepLandscapeScaling = false;

    void Awake() override;
    void Update() override;

    bool IsPortrait() const { return _portrait; }
    // True for a screen taller than wide.
    static bool ScreenIsPortrait();

private:
    void Apply();

    Canvas* _canvas = nullptr;
    bool _portrait = false;
    glm::vec2 _ownReference{0.0f};
    int _ownMatchMode = 0;
    float _ownMatch = 0.0f;
};

}  // namespace zorbin
