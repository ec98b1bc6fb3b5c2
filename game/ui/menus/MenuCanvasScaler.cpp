/*
 * Switches the canvas between a landscape and a portrait reference size when the screen's
 * orientation flips. Awake saves the canvas's own scaling and applies the first setup; after that
 * Update reapplies only on a flip, so a resize within one orientation changes nothing here.
 */
#include "game/ui/menus/MenuCanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace zorbin {

// A square screen counts as landscape.
bool MenuCanvasScaler::ScreenIsPortrait() { return Screen::Height() > Screen::Width(); }

void MenuCanvasScaler::Awake() {
    _canvas = GetGameObject().GetComponent<Canvas>();
    if (_canvas) {
        // Read before the first Apply, which may overwrite these values on the canvas.
        _ownReference = _canvas->ReferenceResolution();
        _ownMatchMode = static_cast<int>(_canvas->GetScreenMatchMode());
        _ownMatch = _canvas->MatchWidthOrHeight();
    }
    Apply();
}

void MenuCanvasScaler::Update() {
    if (ScreenIsPortrait() != _portrait) Apply();
}

void MenuCanvasScaler::Apply() {
    _portrait = ScreenIsPortrait();
    if (!_canvas) return;
    if (!_portrait && _keepLandscapeScaling) {
        _canvas->SetReferenceResolution(_ownReference);
        _canvas->SetScreenMatchMode(static_cast<Canvas::ScreenMatchMode>(_ownMatchMode));
        _canvas->SetMatchWidthOrHeight(_ownMatch);
        return;
    }
    const glm::vec2 r = kLandscapeReference;
    _canvas->SetReferenceResolution(_portrait ? glm::vec2(r.y, r.x) : r);
    _canvas->SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
}

}  // namespace zorbin
