#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

class Material;
class PlayerColor;

// Tints the zorbin's body red or blue at once on every colour change. The tints are the
// reference materials' colours at one brightness (so both read equally strong); the body
// also takes the reference's pattern, so the colour reads without telling red from blue.
class CharacterColors final : public Component {
public:
    void Awake() override;

    const Color& RedColor() const { return _redColor; }
    const Color& BlueColor() const { return _blueColor; }

    std::shared_ptr<const Material> _redMaterial;
    std::shared_ptr<const Material> _blueMaterial;
    Handle<PlayerColor> _playerColor;
    std::shared_ptr<Material> _zorbinMaterial;  // the body's own copy
    float _colorValue = 0.7f;  // HSV value of both tints

private:
    void Tint(ZorbinColor color);

    Color _redColor;
    Color _blueColor;
    Subscription _subscription;
};

}  // namespace zorbin
