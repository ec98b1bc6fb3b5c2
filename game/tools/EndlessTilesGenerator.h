#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace zorbin {

class Prefab;
class Transform;

// Streams background tiles around a moving centre: tiles that fall out of range are put
// away and reused at the other end, at most one placed per frame.
class EndlessTilesGenerator final : public Component {
public:
    void Start() override;
    void Update() override;

    // Tile `number` of the templates at `x`; a number out of range logs a warning and
    // creates nothing.
    Transform* CreateTile(int number, float x);
    int ActiveTileCount() const;

    Transform* _centerTransform = nullptr;
    float _offsetX = 0.0f;
    float _levelStartX = 10.0f;
    float _range = 40.0f;
    float _separator = 5.0f;
    std::vector<const Prefab*> _tilePrefabs;
    glm::vec3 _randomOffset{0.0f};
    glm::vec3 _randomScale{1.0f};
    glm::vec3 _randomRotation{0.0f};
    // Parallel lists: each tile with its template's local scale and Euler angles.
    std::vector<Transform*> _tiles;
    std::vector<glm::vec3> _originalScales;
    std::vector<glm::vec3> _originalRotation;
    float lastTilePosX = 0.0f;
    float firstTilePosX = 0.0f;
    Random _random{0x7115u};

private:
    float CenterX() const;
    void PlaceTile(std::size_t index, float x);
    void AddTile(float x);
};

}  // namespace zorbin
