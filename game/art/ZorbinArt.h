#pragma once

#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

class GameObject;
class MeshRenderer;

// The zorbin's parts, as children of the object it is built on (whose origin is at the
// zorbin's feet), so the animation can move each of them: "Body" (round, its renderer tinted
// red or blue) carrying "Eyes", the feet "FootL" and "FootR", and "Skateboard" (inactive until
// the zorbin skates).
struct ZorbinParts {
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

    static ZorbinParts Build(GameObject& root, float radius = kRadius);
    // Tints the body and gives it the colour's pattern (stripes for red, dots for blue), so
    // the zorbin's colour reads without telling red from blue.
    static void SetBodyColor(MeshRenderer& body, ZorbinColor color);
};

}  // namespace zorbin
