#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace zorbin {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    // Free children before parents never matters: transforms are unlinked first.
    for (auto& go : _objects) {
        go->GetTransform()._children.clear();
        go->GetTransform()._parent = nullptr;
    }
    _objects.clear();
}

}  // namespace zorbin
