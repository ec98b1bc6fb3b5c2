/*
 * Keeps the sorting layers in one process-wide list, where a layer's index is both its id and its
 * draw order. Layers are only ever appended, so an id keeps its meaning once given.
 */
#include "engine/render/SortingLayer.h"

#include <vector>

namespace zorbin {

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
}  // namespace

int SortingLayer::Add(std::string_view name) {
    auto& l = Layers();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    l.emplace_back(name);
    return static_cast<int>(l.size() - 1);
}

int SortingLayer::NameToID(std::string_view name) {
    auto& l = Layers();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return 0;
}

const std::string& SortingLayer::IDToName(int id) {
    auto& l = Layers();
    // Entry 0 is there from the start and is never removed, so the fallback for an unknown id
    // exists.
    return id >= 0 && static_cast<size_t>(id) < l.size() ? l[static_cast<size_t>(id)] : l[0];
}

int SortingLayer::GetLayerValueFromID(int id) {
    return id >= 0 && static_cast<size_t>(id) < Layers().size() ? id : 0;
}

}  // namespace zorbin
