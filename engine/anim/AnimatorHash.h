#pragma once

#include <string_view>

#include "engine/platform/Crc32.h"

namespace zorbin {

// The id of an animator parameter or state name (CRC-32 of the name as a signed int).
inline int AnimatorStringToHash(std::string_view name) { return static_cast<int>(Crc32(name)); }

}  // namespace zorbin
