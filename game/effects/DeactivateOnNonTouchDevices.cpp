#include "game/effects/DeactivateOnNonTouchDevices.h"
