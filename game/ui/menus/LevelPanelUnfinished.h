#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Image;

// The unfinished state of a level panel: how far the player came, as a filling circle.
class LevelPanelUnfinished final : public Component {
public:
    float Progress() const { return _progress; }
    void SetProgress(float progress);

    // Authored reference: a filled image.
    Handle<Image> _progressCircleImage;

private:
    float _progress = 0.0f;
};

}  // namespace zorbin
