/*
 * Derives both tints once at Awake, applies the player's current colour, then repaints the body
 * material on each colour event. Later changes to the reference colours or the brightness do not
 * reach the tints.
 */
#include "game/effects/CharacterColors.h"

#include "engine/render/Material.h"
#include "game/core/ExtensionMethods.h"
#include "game/gameplay/PlayerColor.h"

namespace zorbin {

namespace {

Color TintOf(const std::shared_ptr<const Material>& reference, float value) {
    const Color c = reference ? reference->GetColor() : Color::White();
    Color tint = ExtensionMethods::ColorWithValue(c, value);
    // The tint is opaque whatever alpha the reference has; a missing reference counts as white.
    tint.a = 1.0f;
    return tint;
}

}  // namespace

void CharacterColors::Awake() {
    _redColor = TintOf(_redMaterial, _colorValue);
    _blueColor = TintOf(_blueMaterial, _colorValue);
    PlayerColor* player = _playerColor.Get();
    Tint(player ? player->CurrentColor() : ZorbinColor::Undefined);
    if (player) _subscription = player->PlayerColorDidChangeEvent.Add(*this, [this](ZorbinColor color, bool) { Tint(color); });
}


void CharacterColors::Tint(ZorbinColor color) {
    if (!_zorbinMaterial) return;
    // Anything but Blue, Undefined included, is painted red.
    const bool blue = color == ZorbinColor::Blue;
    _zorbinMaterial->SetColor(blue ? _blueColor : _redColor);
    if (const auto& reference = blue ? _blueMaterial : _redMaterial) {
        _zorbinMaterial->SetMainTexture(reference->MainTexture());
        const glm::vec4 st = reference->GetVector("_MainTex_ST");
        // An all-zero scale and offset would stretch a single texture point over the body, so it
        // is replaced by scale 1 and offset 0.
        _zorbinMaterial->SetVector("_MainTex_ST", st == glm::vec4(0.0f) ? glm::vec4(1.0f, 1.0f, 0.0f, 0.0f) : st);
    }
}

}  // namespace zorbin
