#include "game/gameplay/Touchable.h"

namespace zorbin {

// Writes no geometry: the element still takes part in raycasts, so it catches touches.
void Touchable::PopulateMesh(UIMeshWriter&) {}

}  // namespace zorbin
