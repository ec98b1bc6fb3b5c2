#pragma once

#include <memory>

#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

class GameObject;
class Material;
class MeshRenderer;

// The zorbin's parts, as children of the object it is built on (whose origin is at the
// zorbin's feet), so the animation can move each of them:
//   Figure (scales the art to the radius asked for; turns about the vertical axis)
//     Lean (tilts about the feet with the ground)
//       Bob (bounces and squashes the body about the feet)
//         Body (round, its renderer tinted red or blue) carrying Eyes
//       FootL, FootR, Skateboard (inactive until the zorbin skates)
struct ZorbinParts {
    GameObject* figure = nullptr;
    GameObject* lean = nullptr;
    GameObject* bob = nullptr;
    GameObject* body = nullptr;
    MeshRenderer* bodyRenderer = nullptr;
    GameObject* eyes = nullptr;
    GameObject* leftFoot = nullptr;
    GameObject* rightFoot = nullptr;
    GameObject* skateboard = nullptr;
};

class ZorbinArt final {
public:
    // The body is drawn at this radius and scaled to the one asked for.
    static constexpr float kRadius = 0.3f;
    // The skateboard's centre above the feet, in the art's units: its wheels touch the ground.
    static constexpr float kSkateboardHeight = 0.125f;

    static ZorbinParts Build(GameObject& root, float radius = kRadius);
    // Tints the body and gives it the colour's pattern (stripes for red, dots for blue), so
    // the zorbin's colour reads without telling red from blue.
    static void SetBodyColor(MeshRenderer& body, ZorbinColor color);
    // A body material in the colour's tint and pattern, for effects that take a colour's look.
    static std::shared_ptr<Material> BodyLook(ZorbinColor color);
};

}  // namespace zorbin
