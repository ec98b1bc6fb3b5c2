#pragma once

#include "engine/core/Component.h"

namespace zorbin {

class LevelCompleteController;

// Would end the recording when the level complete screen opens; no behaviour on this target.
class GameScreenRecordingStopper final : public Component {
public:
    LevelCompleteController* _levelCompleteController = nullptr;
};

}  // namespace zorbin
