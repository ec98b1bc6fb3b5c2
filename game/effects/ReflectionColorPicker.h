#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace zorbin {

class Material;

// Tints the water ("_TintColor") for the level's environment before the first frame.
class ReflectionColorPicker final : public Component {
public:
    void Start() override;

    Color _defaultWaterColor = Color::White();
    Color _oceanWaterColor = Color::White();
    Color _jungleWaterColor = Color::White();
    std::shared_ptr<Material> _waterMaterial;
};

}  // namespace zorbin
