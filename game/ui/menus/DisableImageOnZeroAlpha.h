#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace zorbin {

class Image;

// Switches its image off while the image is fully transparent (checked once a second of game
// time), so invisible images cost nothing to draw.
class DisableImageOnZeroAlpha final : public Component {
public:
    void Awake() override;
    void Start() override;

private:
    Routine CheckAlpha();
    Handle<Image> _image;
};

}  // namespace zorbin
