#pragma once

#include "engine/core/Component.h"

namespace zorbin {

// The frame around a recording's preview; no behaviour on this target.
class ReplayImage final : public Component {};

}  // namespace zorbin
