#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class GameObject;
class Text;

// The locked state of a level panel: the zorbins the level costs, or a padlock when it costs none.
class LevelPanelLocked final : public Component {
public:
    void SetZorbinsToUnlock(int zorbins);

    // Authored references.
    Handle<Text> _text;
    Handle<GameObject> _zorbinImageGO;
    Handle<GameObject> _lockImageGO;
};

}  // namespace zorbin
