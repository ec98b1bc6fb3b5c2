#pragma once

#include "engine/core/Component.h"

namespace zorbin {

// Marks an emitter whose sorting layer an author set by hand; no behaviour while the game
// runs.
class PSSortingLayer final : public Component {};

}  // namespace zorbin
