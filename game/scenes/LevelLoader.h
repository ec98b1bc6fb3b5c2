#pragma once

#include <string>

#include "engine/core/Component.h"

namespace zorbin {

// In the shared game scene: brings in a level when none is loaded (opening "Main" alone).
class LevelLoader final : public Component {
public:
    void Awake() override;

    std::string _customLevelSceneName = "W0L02";
};

}  // namespace zorbin
