#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace zorbin {

class PlayerColor;

// Keeps a colour in line with the nearest coloured surface straight above or below.
class AutoSetColor final : public Component {
public:
    void Start() override;
    void Update() override;

    uint32_t mask = ~0u;

private:
    PlayerColor* color = nullptr;
};

}  // namespace zorbin
