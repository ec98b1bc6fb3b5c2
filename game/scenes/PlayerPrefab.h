#pragma once

namespace zorbin {

class GameObject;

// The zorbin: its body and collider and the components that make it play, in the order their
// physics-step updates run (controller, jump, movement, colour timer, ground cast, areas).
class PlayerPrefab final {
public:
    static constexpr const char* kName = "Player";

    // Body tuning (see docs/tuning.md for why these values).
    static constexpr float kRadius = 0.25f;
    static constexpr float kDensity = 0.4f;  // mass about 0.08: a held jump adds about 2.5 units/s
    static constexpr float kGravityScale = 1.25f;

    static void Build(GameObject& root);
    static void Register();
};

}  // namespace zorbin
