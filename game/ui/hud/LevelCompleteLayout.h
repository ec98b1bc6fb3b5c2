#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class RectTransform;

// Fits the level-complete screen to the screen's shape: on a narrow (upright) screen the
// new-best badge moves in beside the level name and the whole content grows to the width, so
// it does not sit small in the middle of a tall screen. Applied whenever the screen size changes.
class LevelCompleteLayout final : public Component {
public:
    void Update() override;

    // The content's extent with the badge moved in, in its own units.
    static constexpr float kNarrowContentWidth = 680.0f;
    static constexpr float kContentHeight = 760.0f;
    static constexpr float kMaxScale = 1.4f;

    // Authored: the reference size of the canvas (its Expand match), the content and the badge,
    // and the badge's place beside the time and beside the level name.
    glm::vec2 _referenceResolution{900.0f, 720.0f};
    Handle<RectTransform> _content;
    Handle<RectTransform> _badge;
    glm::vec2 _badgeWide{300.0f, 40.0f};
    glm::vec2 _badgeNarrow{235.0f, 98.0f};

    float Scale() const { return _scale; }

private:
    int _width = 0, _height = 0;
    float _scale = 1.0f;
};

}  // namespace zorbin
