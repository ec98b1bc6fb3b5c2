#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class GameObject;
class Random;

// A platform that is red or blue, drawn from the level's generator when the level starts.
class RandomPlatformColor final : public Component {
public:
    using LookSetter = std::function<void(GameObject& platform, const std::string& look)>;

    void Start() override;

    Handle<GameObject> _platformGO;
    std::string _blueGroundTag = "BlueGround";
    std::string _redGroundTag = "RedGround";
    LookSetter _setLook;
    // The level's seeded generator (null: the game-wide one).
    Random* _random = nullptr;
};

}  // namespace zorbin
