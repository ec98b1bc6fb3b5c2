#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderVertex.h"

namespace zorbin {

class Material;
class Mesh;
class Renderer;

// What one camera draws in one pass: items collected from the visible renderers, sorted
// (opaque by material, transparent by sorting layer, order and distance) and assembled into
// one world-space vertex stream with consecutive items of the same material merged into a
// single draw. All storage is kept between frames.
class DrawList final {
public:
    struct Item {
        const Material* material = nullptr;
        int pass = 0;
        int queue = 0;
        int sortingLayer = 0;
        int sortingOrder = 0;
        float depth = 0;  // along the camera's view direction
        uint32_t sequence = 0;
        int layer = 0;
        Bounds bounds;
        // Stream geometry (world space) ...
        const RenderVertex* vertices = nullptr;
        uint32_t vertexCount = 0;
        const uint32_t* indices = nullptr;
        uint32_t indexCount = 0;
        // ... or a GPU-resident mesh.
        const Mesh* mesh = nullptr;
        glm::mat4 objectToWorld{1.0f};
        // Filled by Assemble: where the item's indices sit in the stream.
        uint32_t streamFirstIndex = 0;
    };

    DrawList();

    void Begin(const glm::vec3& cameraPosition, const glm::vec3& cameraForward);
    void AddStream(const Renderer& r, const Material& m, const RenderVertex* vertices, uint32_t vertexCount,
                   const uint32_t* indices, uint32_t indexCount, const Bounds& bounds);
    void AddResident(const Renderer& r, const Material& m, const Mesh& mesh, const glm::mat4& objectToWorld,
                     const Bounds& bounds);
    // Sorts and builds the stream and the merged draws.
    void Assemble();

    const std::vector<RenderVertex>& StreamVertices() const { return _vertices; }
    const std::vector<uint32_t>& StreamIndices() const { return _indices; }
    // Merged draws in order; those before OpaqueDrawCount() are opaque.
    const std::vector<DrawParams>& Draws() const { return _draws; }
    size_t OpaqueDrawCount() const { return _opaqueDraws; }
    // Items in draw order (for passes that redraw geometry, such as projectors).
    size_t ItemCount() const { return _order.size(); }
    const Item& SortedItem(size_t i) const { return _items[_order[i]]; }

private:
    void Add(const Renderer& r, const Material& m, Item& base);

    glm::vec3 _cameraPosition{0.0f};
    glm::vec3 _cameraForward{0, 0, 1};
    std::vector<Item> _items;
    std::vector<uint32_t> _order;
    std::vector<RenderVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<DrawParams> _draws;
    size_t _opaqueDraws = 0;
};

}  // namespace zorbin
