#include "game/ui/menus/MenuCanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace zorbin {

bool MenuCanvasScaler::ScreenIsPortrait() { return Screen::Height() > Screen::Width(); }

void MenuCanvasScaler::Awake() {
    _canvas = GetGameObject().GetComponent<Canvas>();
    Apply();
}

void MenuCanvasScaler::Update() {
    if (ScreenIsPortrait() != _portrait) Apply();
}

void MenuCanvasScaler::Apply() {
    _portrait = ScreenIsPortrait();
    if (!_canvas) return;
    const glm::vec2 r = kLandscapeReference;
    _canvas->SetReferenceResolution(_portrait ? glm::vec2(r.y, r.x) : r);
    _canvas->SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
}

}  // namespace zorbin
