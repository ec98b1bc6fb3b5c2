#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace zorbin {

// The platform share sheet; there is none on this target, so sharing does nothing.
class SimpleSharing final : public Component {
public:
    void ShareScreenshot(std::string_view /*message*/, std::string_view /*sharedURL*/) {}
};

}  // namespace zorbin
