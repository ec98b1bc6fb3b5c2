#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"

namespace zorbin {

namespace {
constexpr int kTransparentQueue = 2500;
}

DrawList::DrawList() {
    // A level view's worth (mountain ranges, props and the zorbin with its ghost); lists grow
    // to their steady size in the first frames and stay.
    _items.reserve(256);
    _order.reserve(256);
    _vertices.reserve(32 * 1024);
    _indices.reserve(64 * 1024);
    _draws.reserve(64);
}

void DrawList::Begin(const glm::vec3& cameraPosition, const glm::vec3& cameraForward) {
    _cameraPosition = cameraPosition;
    _cameraForward = cameraForward;
    _items.clear();
    _order.clear();
    // The stream keeps its length until Assemble sizes it, so only growth is ever initialised.
    _draws.clear();
    _opaqueDraws = 0;
}

void DrawList::Add(const Renderer& r, const Material& m, Item& base) {
    base.material = &m;
    base.queue = m.RenderQueue();
    base.sortingLayer = SortingLayer::GetLayerValueFromID(r.SortingLayerID());
    base.sortingOrder = r.SortingOrder();
    base.depth = glm::dot(base.bounds.center - _cameraPosition, _cameraForward);
    base.layer = r.GetGameObject().Layer();
    const int passes = m.PassCount();
    for (int p = 0; p < passes; ++p) {
        base.pass = p;
        base.sequence = static_cast<uint32_t>(_items.size());
        _items.push_back(base);
    }
}

void DrawList::AddStream(const Renderer& r, const Material& m, const RenderVertex* vertices, uint32_t vertexCount,
                         const uint32_t* indices, uint32_t indexCount, const Bounds& bounds) {
    Item it;
    it.vertices = vertices;
    it.vertexCount = vertexCount;
    it.indices = indices;
    it.indexCount = indexCount;
    it.bounds = bounds;
    Add(r, m, it);
}

void DrawList::AddResident(const Renderer& r, const Material& m, const Mesh& mesh, const glm::mat4& objectToWorld,
                           const Bounds& bounds) {
    Item it;
    it.mesh = &mesh;
    it.objectToWorld = objectToWorld;
    it.bounds = bounds;
    Add(r, m, it);
}

void DrawList::Assemble() {
    _order.resize(_items.size());
    for (size_t i = 0; i < _order.size(); ++i) _order[i] = static_cast<uint32_t>(i);
    const Item* items = _items.data();
    std::sort(_order.begin(), _order.end(), [items](uint32_t ia, uint32_t ib) {
        const Item& a = items[ia];
        const Item& b = items[ib];
        const bool ta = a.queue >= kTransparentQueue, tb = b.queue >= kTransparentQueue;
        if (ta != tb) return tb;
        if (!ta) {
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.material->Id() != b.material->Id()) return a.material->Id() < b.material->Id();
            if (a.pass != b.pass) return a.pass < b.pass;
            // A material's meshes drawn whole (moving ones) after its stream: between two of its
            // layers one would cut the stream's single draw in three. Depth decides what shows.
            if ((a.mesh != nullptr) != (b.mesh != nullptr)) return b.mesh != nullptr;
            // Objects of one layer together: a projector that skips other layers (the blob
            // shadow on platforms sharing a material with props) then meets one run, not many.
            if (a.layer != b.layer) return a.layer < b.layer;
            return a.sequence < b.sequence;
        }
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.depth != b.depth) return a.depth > b.depth;  // far first
        if (a.material->Id() != b.material->Id()) return a.material->Id() < b.material->Id();
        if (a.pass != b.pass) return a.pass < b.pass;
        return a.sequence < b.sequence;
    });

    // Sized once, then filled through raw pointers: the copy is the bulk of a frame's batching.
    size_t vertexTotal = 0, indexTotal = 0;
    for (const Item& it : _items) {
        if (it.mesh) continue;
        vertexTotal += it.vertexCount;
        indexTotal += it.indexCount;
    }
    _vertices.resize(vertexTotal);
    _indices.resize(indexTotal);
    RenderVertex* vertexOut = _vertices.data();
    uint32_t* indexOut = _indices.data();
    uint32_t vertexCursor = 0, indexCursor = 0;

    bool lastStream = false;
    for (size_t k = 0; k < _order.size(); ++k) {
        Item& it = _items[_order[k]];
        const bool transparent = it.queue >= kTransparentQueue;
        if (it.mesh) {
            DrawParams d;
            d.material = it.material;
            d.pass = it.pass;
            d.mesh = it.mesh;
            d.objectToWorld = it.objectToWorld;
            d.firstIndex = 0;
            d.indexCount = 0;
            _draws.push_back(d);
            lastStream = false;
            if (!transparent) _opaqueDraws = _draws.size();
            continue;
        }
        const uint32_t base = vertexCursor;
        it.streamFirstIndex = indexCursor;
        std::copy(it.vertices, it.vertices + it.vertexCount, vertexOut + vertexCursor);
        uint32_t* out = indexOut + indexCursor;
        for (uint32_t i = 0; i < it.indexCount; ++i) out[i] = base + it.indices[i];
        vertexCursor += it.vertexCount;
        indexCursor += it.indexCount;
        // The same vertices serve every pass of a material; a later pass re-reads them.
        if (lastStream && !_draws.empty() && _draws.back().material == it.material && _draws.back().pass == it.pass &&
            _draws.back().firstIndex + _draws.back().indexCount == it.streamFirstIndex) {
            _draws.back().indexCount += it.indexCount;
        } else {
            DrawParams d;
            d.material = it.material;
            d.pass = it.pass;
            d.firstIndex = it.streamFirstIndex;
            d.indexCount = it.indexCount;
            _draws.push_back(d);
        }
        lastStream = true;
        if (!transparent) _opaqueDraws = _draws.size();
    }
}

}  // namespace zorbin
