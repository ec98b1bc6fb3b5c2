/*
 * On each left mouse press, starts a shake if one is linked and timed.
 */
#include "game/tools/ShakeTest.h"

#include "engine/input/Input.h"
#include "game/gameplay/Shaker.h"

namespace zorbin {

void ShakeTest::Update() {
    if (_shaker && _shakeDuration > 0.0f && Input::GetMouseButtonDown(0)) _shaker->Shake(_shakeDuration);
}

}  // namespace zorbin
