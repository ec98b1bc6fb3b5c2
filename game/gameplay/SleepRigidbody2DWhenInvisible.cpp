/*
 * Sends the linked body to sleep on leaving view; nothing here wakes it.
 */
#include "game/gameplay/SleepRigidbody2DWhenInvisible.h"

#include "engine/physics/Rigidbody2D.h"

namespace zorbin {

void SleepRigidbody2DWhenInvisible::OnBecameInvisible() {
    if (Rigidbody2D* b = _rigidbody2D.Get()) b->Sleep();
}

}  // namespace zorbin
