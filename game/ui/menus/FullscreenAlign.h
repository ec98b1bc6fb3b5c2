#pragma once

#include "engine/core/Component.h"

namespace zorbin {

// Placed on full-screen elements of the authored screens; it has no behaviour.
class FullscreenAlign final : public Component {};

}  // namespace zorbin
