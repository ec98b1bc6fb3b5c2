#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Renderer;

// Notes which renderer an author meant to put on a sorting layer (the layer itself is set on
// the renderer); no behaviour while the game runs. Named apart from the engine's
// SortingLayer registry.
class SortingLayerMarker final : public Component {
public:
    Handle<Renderer> sortingRenderer;
};

}  // namespace zorbin
