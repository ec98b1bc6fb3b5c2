/*
 * Forwards the two visibility callbacks as events and keeps no state.
 */
#include "game/effects/VisibilityChecker.h"

namespace zorbin {

void VisibilityChecker::OnBecameVisible() { BecameVisibleEvent.Invoke(); }

void VisibilityChecker::OnBecameInvisible() { BecameInvisibleEvent.Invoke(); }

}  // namespace zorbin
