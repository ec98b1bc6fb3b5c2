#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/art/ArtMaterials.h"

namespace zorbin {

class GameObject;
class Mesh;
class PlatformVisual;

// The outline of a platform in its object's space: a box of `size` centred on the object, or
// a polygon.
struct PlatformShape {
    bool polygon = false;
    glm::vec2 size{1.0f, 1.0f};
    std::vector<glm::vec2> points;
};

// Meshes for platforms: extruded boxes and polygons with a lighter top lip. Red wears
// stripes, blue wears dots, neutral stone blocks, deadly is dark with spikes, locked is grey
// cross-hatching with a padlock.
class PlatformArt final {
public:
    static constexpr float kDepth = 1.4f;  // extent along z

    static PlatformLook LookForTag(std::string_view tag);
    // Box meshes are shared between platforms of the same size and look.
    static std::shared_ptr<Mesh> BuildMesh(const PlatformShape& shape, PlatformLook look);
    // Gives a platform object its mesh, renderer and a PlatformVisual that follows its tag.
    static PlatformVisual& Decorate(GameObject& platform, const PlatformShape& shape);
    // Shows `look` (a surface tag such as "RedGround" or "Locked") now; fits
    // PlatformLock::LookSetter.
    static void SetLook(GameObject& platform, const std::string& look);
};

}  // namespace zorbin
