#include "game/effects/PSSortingLayer.h"
