#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace zorbin {

class GameObject;
class Mesh;

// Meshes of the pickups and level markers, centred on their object. All of them are
// vertex-coloured and share the props material, so a screen full of coins is one draw.
class PropArt final {
public:
    static std::shared_ptr<Mesh> Coin();       // gold disc with a rim and a star, facing -z
    static std::shared_ptr<Mesh> Crystal();    // faceted gem, 0.5 tall
    static std::shared_ptr<Mesh> Bolt();       // lightning bolt plate
    static std::shared_ptr<Mesh> Skate();      // skateboard with four wheels
    // A flag on a pole `height` tall, standing on the object's position (y up).
    static std::shared_ptr<Mesh> Checkpoint(const Color& flag, float height);
    // Two posts and a checkered banner across a gate `height` tall (the banner has its own
    // material: FinishBannerMesh).
    static std::shared_ptr<Mesh> FinishPosts(float height);
    static std::shared_ptr<Mesh> FinishBanner(float height);
    // A see-through gate of `size` (centred) with bright edges; for the glass material.
    static std::shared_ptr<Mesh> SwitchGate(const glm::vec2& size);
    // A see-through panel over an area that changes how the zorbin moves, tinted by what it does
    // (ice blue without friction, violet without gravity) with chevrons along its push, so a
    // player sees it coming. `typeMask` and `force` as the area's.
    static std::shared_ptr<Mesh> Area(const glm::vec2& size, int typeMask, const glm::vec2& force);

    // Scenery props, standing on their object's position (y up) unless said otherwise.
    static std::shared_ptr<Mesh> Buoy();          // striped float with a lamp, waterline at 0
    static std::shared_ptr<Mesh> Lantern();       // paper lantern on a little raft, waterline at 0
    static std::shared_ptr<Mesh> LanternGlow();   // a soft quad facing -z, for the additive material
    static std::shared_ptr<Mesh> WindmillTower(); // on a rocky islet; the hub is at WindmillHub()
    static std::shared_ptr<Mesh> WindmillBlades();  // four sails about the origin, turning about z
    static glm::vec3 WindmillHub() { return {0.0f, 3.1f, -0.32f}; }
    static std::shared_ptr<Mesh> Cloud();         // flat puffs facing -z, centred; for the scenery material

    // Gives `go` a mesh filter and renderer with the props material.
    static void Attach(GameObject& go, std::shared_ptr<Mesh> mesh);
};

}  // namespace zorbin
