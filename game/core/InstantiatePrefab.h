#pragma once

#include <string>

#include "engine/core/Component.h"

namespace zorbin {

// Places a copy of a template where this object stands: under the same parent, with this
// object's local position, rotation and scale.
class InstantiatePrefab final : public Component {
public:
    void Awake() override;

    std::string _prefab;  // template name
    GameObject* Instance() const { return _instance; }

private:
    GameObject* _instance = nullptr;
};

}  // namespace zorbin
