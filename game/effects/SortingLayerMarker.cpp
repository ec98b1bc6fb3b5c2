#include "game/effects/SortingLayerMarker.h"
