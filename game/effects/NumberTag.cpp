#include "game/effects/NumberTag.h"
