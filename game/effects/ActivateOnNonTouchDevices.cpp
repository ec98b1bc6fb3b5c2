#include "game/effects/ActivateOnNonTouchDevices.h"
