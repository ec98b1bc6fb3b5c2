#pragma once

#include <string>
#include <string_view>

namespace zorbin {

// Named 2D draw-order layers for transparent renderers; a layer added later draws above
// the ones before it. "Default" (id 0) always exists.
class SortingLayer final {
public:
    // The id of the layer, adding it above all others if it is new.
    static int Add(std::string_view name);
    // The id of the layer, or 0 ("Default") when unknown.
    static int NameToID(std::string_view name);
    static const std::string& IDToName(int id);
    // Draw order of the layer (its position in the list).
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }
};

}  // namespace zorbin
