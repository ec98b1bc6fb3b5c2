#pragma once

namespace zorbin {

// The medal a finish time earns. The medal widget of the level-complete screen shows it.
enum class MedalTypeEnum { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

}  // namespace zorbin
