#pragma once

namespace zorbin {

// Registers every authored scene in build order, and the level-file resolver. Idempotent.
void RegisterGameScenes();

}  // namespace zorbin
