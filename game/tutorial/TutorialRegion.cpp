/*
 * Runs the string check on the region's ID when the component awakes.
 */
#include "game/tutorial/TutorialRegion.h"

#include "game/core/Check.h"

namespace zorbin {

void TutorialRegion::Awake() { Check::String(_ID); }

}  // namespace zorbin
