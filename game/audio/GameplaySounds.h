#pragma once

#include "engine/core/Component.h"

namespace zorbin {

// Marks the object that holds a level's sound components; no behaviour of its own.
class GameplaySounds final : public Component {};

}  // namespace zorbin
