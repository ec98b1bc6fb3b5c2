#pragma once

#include "engine/ui/Graphic.h"

namespace zorbin {

// An invisible interface element that only catches touches: it draws nothing.
class Touchable final : public Graphic {
public:
    void PopulateMesh(UIMeshWriter& writer) override;
};

}  // namespace zorbin
